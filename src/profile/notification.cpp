#include "profile/notification.h"

#include "platform/sdk/local_notifications.h"

void Notification::SetNotification(int value) {
    LocalNotifications& service = Notifications();
    service.Cancel(1);
    LocalNotification reminder;
    reminder.id = 1;
    reminder.delaySeconds = value;
    reminder.periodSeconds = value;
    reminder.title = "Corvantis";
    reminder.message = "Collect Your Free Bonus Now";
    reminder.color = {255, 68, 68, 255};
    reminder.sound = true;
    reminder.vibrate = true;
    reminder.lights = true;
    reminder.largeIcon = "app_icon";
    service.SendRepeating(reminder);
}
