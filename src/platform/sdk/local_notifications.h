#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NotificationColor {
    static constexpr uint8_t kFull = 255;
    uint8_t r = kFull;
    uint8_t g = kFull;
    uint8_t b = kFull;
    uint8_t a = kFull;
};

// A repeating local notification, as the mobile notification services take it.
struct LocalNotification {
    int id = 0;
    // First shown this long after scheduling, then every periodSeconds.
    double delaySeconds = 0.0;
    double periodSeconds = 0.0;
    std::string title;
    std::string message;
    // Application resource names.
    std::string smallIcon;
    std::string largeIcon;
    NotificationColor color;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
};

// The local-notification service. Scheduling an id that is pending replaces it.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void Cancel(int id) = 0;
    virtual void SendRepeating(const LocalNotification& notification) = 0;
};

// The desktop stand-in: nothing is shown; it keeps what is pending and logs each call.
class LoggedNotifications : public LocalNotifications {
  public:
    void Cancel(int id) override;
    void SendRepeating(const LocalNotification& notification) override;
    // Pending notifications in the order they were scheduled.
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

  private:
    std::vector<LocalNotification> scheduled_;
};

// The service the game calls: the stand-in unless another one was installed.
LocalNotifications& Notifications();
// Installs a service (not owned); nullptr puts the stand-in back.
void SetNotifications(LocalNotifications* service);
