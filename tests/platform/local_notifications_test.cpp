/*
 * Checks the notification service that keeps its schedule in memory and logs what it does. Tests
 * send repeating reminders and cancel them by id, then read the schedule or the log file back. The
 * last one swaps the service behind the global accessor and puts the default back.
 */
#include "platform/sdk/local_notifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/debug.h"

namespace {
LocalNotification Reminder(int id, double delay) {
    LocalNotification n;
    n.id = id;
    n.delaySeconds = delay;
    // The first showing and the repeats share one interval.
    n.periodSeconds = delay;
    n.title = "Corvantis";
    n.message = "Collect Your Free Bonus Now";
    n.largeIcon = "app_icon";
    n.color = {255, 68, 68, 255};
    return n;
}

TEST(LoggedNotificationsTest, ReschedulingAnIdReplacesIt) {
    LoggedNotifications service;
    service.SendRepeating(Reminder(1, 172800));
    service.SendRepeating(Reminder(2, 60));
    service.SendRepeating(Reminder(1, 3600));
    ASSERT_EQ(service.Scheduled().size(), 2u);
    // The replaced entry goes to the end and does not keep its old place, so id 2 now comes first.
    EXPECT_EQ(service.Scheduled()[0].id, 2);
    EXPECT_EQ(service.Scheduled()[1].id, 1);
    EXPECT_EQ(service.Scheduled()[1].delaySeconds, 3600);
}

TEST(LoggedNotificationsTest, CancelRemovesOnlyThatId) {
    LoggedNotifications service;
    // Cancelling an id that was not scheduled does nothing.
    service.Cancel(1);
    service.SendRepeating(Reminder(1, 10));
    service.SendRepeating(Reminder(2, 10));
    service.Cancel(1);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].id, 2);
}

TEST(LoggedNotificationsTest, LogsScheduleAndCancel) {
    const auto log = std::filesystem::temp_directory_path() /
                     ("corvantis-notifications-" + std::to_string(getpid()) + ".log");
    // Lines still have to reach the log file while the log is quiet.
    Debug::SetQuiet(true);
    Debug::OpenLogFile(log.string());
    LoggedNotifications service;
    service.SendRepeating(Reminder(1, 172800));
    service.Cancel(1);
    // Closed before reading, so that everything written is in the file.
    Debug::CloseLogFile();
    Debug::SetQuiet(false);
    std::ifstream in(log);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(log);
    EXPECT_NE(text.find("Notification 1 scheduled in 172800 s, every 172800 s: Corvantis - "
                        "Collect Your Free Bonus Now"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Notification 1 cancelled"), std::string::npos) << text;
}

TEST(LoggedNotificationsTest, TheAccessorServesTheInstalledService) {
    LoggedNotifications mine;
    SetNotifications(&mine);
    Notifications().SendRepeating(Reminder(1, 5));
    // The service is installed by address and not owned, so it is taken out before the local
    // object ends. The accessor returns a reference and falls back to another service.
    SetNotifications(nullptr);
    EXPECT_EQ(mine.Scheduled().size(), 1u);
    EXPECT_NE(&Notifications(), &mine);
}
}  // namespace
