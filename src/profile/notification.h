#pragma once

// The free-bonus reminder: one repeating local notification, replaced at every call.
namespace Notification {
void SetNotification(int value);
}
