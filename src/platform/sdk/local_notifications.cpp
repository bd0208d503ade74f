#include "platform/sdk/local_notifications.h"

#include <algorithm>
#include <cstdio>

#include "platform/debug.h"

namespace {
LocalNotifications* installed = nullptr;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

void Remove(std::vector<LocalNotification>& scheduled, int id) {
    std::erase_if(scheduled, [id](const LocalNotification& n) { return n.id == id; });
}
}  // namespace

void LoggedNotifications::Cancel(int id) {
    Remove(scheduled_, id);
    Debug::Log("Notification " + std::to_string(id) + " cancelled");
}

void LoggedNotifications::SendRepeating(const LocalNotification& notification) {
    Remove(scheduled_, notification.id);
    scheduled_.push_back(notification);
    Debug::Log("Notification " + std::to_string(notification.id) + " scheduled in " +
               Seconds(notification.delaySeconds) + ", every " +
               Seconds(notification.periodSeconds) + ": " + notification.title + " - " +
               notification.message);
}

LocalNotifications& Notifications() {
    static LoggedNotifications standIn;
    return installed != nullptr ? *installed : standIn;
}

void SetNotifications(LocalNotifications* service) {
    installed = service;
}
