#include "profile/notification.h"

#include "platform/sdk/local_notifications.h"

void Notification::SetNotification(int value) {
    LocalNotifications& service = Notifications();
    constexpr int kReminderId = 1;
    // The game's red.
    constexpr NotificationColor kRed{255, 68, 68, 255};
    service.Cancel(kReminderId);
    LocalNotification reminder;
    reminder.id = kReminderId;
    reminder.delaySeconds = value;
    reminder.periodSeconds = value;
    reminder.title = "Corvantis";
    reminder.message = "Collect Your Free Bonus Now";
    reminder.color = kRed;
    reminder.sound = true;
    reminder.vibrate = true;
    reminder.lights = true;
    reminder.largeIcon = "app_icon";
    service.SendRepeating(reminder);
}
