/*
 * Checks the due-reminder notification at two levels: dueNotificationText, which turns reminder
 * rows into a summary and a body, and notifyDue, which sends that text over D-Bus and reports a
 * status with a note. Small helpers build rows that fill only the fields the text reads. The
 * sending tests register FakeNotifications on a named connection of their own, served from a
 * worker thread. They call notifyDue from the main thread and then read back what the fake kept.
 * The cases without a service need a session bus where nothing owns the notifications name, or an
 * address that points at a missing socket.
 */
#include "cli/DueNotification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

// Run on a session bus of the test's own (dbus-run-session), all but WithoutABus; WithoutABus
// with the bus address naming a socket that does not exist.

namespace vantrel {

// A notification service such as a desktop runs: it keeps what it is sent.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    // One Notify call as it arrived, field for field in the order of the method's arguments, so a
    // test can check each argument notifyDue passed.
    struct Received {
        QString app;
        uint replaces = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };

    explicit FakeNotifications(QStringList capabilities) : capabilities_(std::move(capabilities)) {}
    // Returns a copy taken under the lock, because Notify appends on the service thread while the
    // test reads on its own.
    std::vector<Received> received() const {
        QMutexLocker lock(&mutex_);
        return received_;
    }

  public slots:
    // Exported by ExportAllSlots, so notifyDue can ask what the service supports; the tests pass
    // "body-markup" or leave it out to choose whether the body comes back escaped.
    QStringList GetCapabilities() { return capabilities_; }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        QMutexLocker lock(&mutex_);
        received_.push_back({app, replaces, icon, summary, body, actions, hints, timeout});
        // Answers with the count of notifications kept so far, so the first one gets 1 and each
        // later one a new number.
        return static_cast<uint>(received_.size());
    }

  private:
    const QStringList capabilities_;
    mutable QMutex mutex_;
    std::vector<Received> received_;
};

namespace {

// The urgency is given outright rather than worked out, so each test picks exactly the case it
// means; the date doubles as the row's first date, and a row with an odometer and no date is one
// due by reading, shown as "at N miles".
ReminderRow row(const QString& vehicle, const QString& text, Urgency urgency, const QDate& first,
                std::optional<qint64> odometer = {}) {
    ReminderRow made;
    made.vehicle = vehicle;
    made.reminder.text = text;
    made.reminder.dueDate = first;
    made.reminder.dueOdometer = odometer;
    made.state.urgency = urgency;
    made.state.firstDate = first;
    return made;
}

ReminderRow predicted(const QString& vehicle, const QString& text, const QDate& date) {
    // Starts from a Soon row due at 90000 miles with no date, then marks it predicted and gives it
    // a date, which the text shows with "about".
    ReminderRow made = row(vehicle, text, Urgency::Soon, {}, 90000);
    made.state.prediction = Prediction::Predicted;
    made.state.predictedDate = date;
    made.state.firstDate = date;
    return made;
}

// The service on a connection of its own, answering from a thread of its own while the call
// under test waits for it.
class NotificationService : public ::testing::Test {
  protected:
    // The thread is started and the object moved onto it before registration, so calls arriving on
    // the "service" connection run on thread_ while notifyDue blocks the main thread waiting for
    // the reply. The name is owned by a named connection of its own rather than the default
    // session connection.
    void start(const QStringList& capabilities) {
        service_ = std::make_unique<FakeNotifications>(capabilities);
        thread_.start();
        service_->moveToThread(&thread_);
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("service")));
        ASSERT_TRUE(bus_->isConnected()) << "run these tests under dbus-run-session";
        ASSERT_TRUE(bus_->registerService(QStringLiteral("org.freedesktop.Notifications")));
        ASSERT_TRUE(bus_->registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                         service_.get(), QDBusConnection::ExportAllSlots));
    }
    // Undoes start in reverse: the object and the name are dropped and the named connection closed
    // before the thread stops, so no call reaches the object after. Freeing the name also leaves
    // the bus without the service for NoNotificationService. It runs even when start was never
    // called, with bus_ null.
    void TearDown() override {
        if (bus_) {
            bus_->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            bus_->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
            bus_.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        }
        thread_.quit();
        thread_.wait();
    }

    // Declared first so it is destroyed last, after service_ and bus_; TearDown has already waited
    // for it to finish.
    QThread thread_;
    std::unique_ptr<FakeNotifications> service_;
    std::unique_ptr<QDBusConnection> bus_;
};

const QDate Overdue(2026, 12, 1);
const QDate Later(2027, 3, 31);

// NotYet and Done rows are left out of both the counts and the list, the "due" count comes before
// the "soon" count, the noun is singular only for a count of one, and a row without a date shows
// its reading instead.
TEST(DueNotificationText, CountsWhatIsDueAndSoonAndListsEach) {
    const ReminderRow plates =
        row(QStringLiteral("CAVALIER"), QStringLiteral("Plates"), Urgency::Due, Overdue);
    const ReminderRow belt =
        row(QStringLiteral("CAVALIER"), QStringLiteral("Belt"), Urgency::Due, {}, 80000);
    const ReminderRow tyres =
        row(QStringLiteral("Truck"), QStringLiteral("Tyres"), Urgency::Soon, Later);
    const ReminderRow oil =
        predicted(QStringLiteral("Family van"), QStringLiteral("Oil"), QDate(2027, 1, 2));
    const ReminderRow soonByReading =
        row(QStringLiteral("Truck"), QStringLiteral("Brakes"), Urgency::Soon, {}, 60000);
    const ReminderRow notYet =
        row(QStringLiteral("Truck"), QStringLiteral("Wax"), Urgency::NotYet, Later);
    ReminderRow done =
        row(QStringLiteral("Truck"), QStringLiteral("Wipers"), Urgency::Done, Overdue);
    done.reminder.done = true;

    const struct {
        std::vector<ReminderRow> rows;
        const char* summary;
        const char* body;
    } cases[] = {
        {{plates}, "Vantrel: 1 reminder due", "CAVALIER: Plates (due 12/01/26)"},
        {{plates, belt, notYet, tyres, done},
         "Vantrel: 2 reminders due, 1 soon",
         "CAVALIER: Plates (due 12/01/26)\nCAVALIER: Belt (due at 80000 miles)\n"
         "Truck: Tyres (soon, 03/31/27)"},
        {{oil, soonByReading},
         "Vantrel: 2 reminders soon",
         "Family van: Oil (soon, about 01/02/27)\nTruck: Brakes (soon, at 60000 miles)"},
        {{tyres}, "Vantrel: 1 reminder soon", "Truck: Tyres (soon, 03/31/27)"},
    };
    for (const auto& each : cases) {
        // False asks for plain text, as for a service that does not read markup.
        const std::optional<NotificationText> text = dueNotificationText(each.rows, false);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->summary, QString::fromUtf8(each.summary));
        EXPECT_EQ(text->body, QString::fromUtf8(each.body));
    }
    // Only NotYet and Done rows, or no rows, give an empty optional rather than an empty text.
    EXPECT_FALSE(dueNotificationText({notYet, done}, false));
    EXPECT_FALSE(dueNotificationText({}, false));
}

// With 13 due rows the body lists the first ten and ends with one line counting the other 13 - 10
// = 3, eleven lines in all.
TEST(DueNotificationText, ListsTenAndSaysHowManyMore) {
    std::vector<ReminderRow> rows;
    for (int i = 1; i <= 13; ++i)
        rows.push_back(
            row(QStringLiteral("CAR"), QStringLiteral("Job %1").arg(i), Urgency::Due, Overdue));
    const std::optional<NotificationText> text = dueNotificationText(rows, false);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->summary, "Vantrel: 13 reminders due");
    const QStringList lines = text->body.split(u'\n');
    // MostLines is the cap on listed rows; the one extra line is "and 3 more".
    ASSERT_EQ(lines.size(), MostLines + 1);
    EXPECT_EQ(lines[9], "CAR: Job 10 (due 12/01/26)");
    EXPECT_EQ(lines[10], "and 3 more");
}

// With the flag true only the body is escaped: &, <, > and " become entities, so a service that
// renders markup shows the names as typed.
TEST(DueNotificationText, MarkupIsEscapedOnlyForAServiceThatReadsIt) {
    const std::vector<ReminderRow> rows{row(
        QStringLiteral("R&D <van>"), QStringLiteral("Oil & \"filter\""), Urgency::Due, Overdue)};
    EXPECT_EQ(dueNotificationText(rows, false)->body, "R&D <van>: Oil & \"filter\" (due 12/01/26)");
    EXPECT_EQ(dueNotificationText(rows, true)->body,
              "R&amp;D &lt;van&gt;: Oil &amp; &quot;filter&quot; (due 12/01/26)");
    EXPECT_EQ(dueNotificationText(rows, true)->summary, "Vantrel: 1 reminder due");
}

// With only "body" among the capabilities the body goes out unescaped; the test also pins the
// fixed fields of the Notify call: the app name, no replaced id, the icon and the desktop-entry
// hint, no actions and a timeout of -1.
TEST_F(NotificationService, OneNotificationOfWhatIsDueReachesTheService) {
    start({QStringLiteral("body")});
    const std::vector<ReminderRow> rows{
        row(QStringLiteral("CAVALIER"), QStringLiteral("Plates & tags"), Urgency::Due, Overdue),
        row(QStringLiteral("Truck"), QStringLiteral("Wax"), Urgency::NotYet, Later),
        row(QStringLiteral("Truck"), QStringLiteral("Tyres"), Urgency::Soon, Later)};
    const DueNotificationResult result = notifyDue(rows);
    // The note is streamed on failure so a failed send shows why.
    EXPECT_EQ(result.status, NotificationStatus::Sent) << result.note.toStdString();
    EXPECT_TRUE(result.note.isEmpty());
    const std::vector<FakeNotifications::Received> received = service_->received();
    // Exactly one Notify per call, however many rows are due or soon.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].app, "Vantrel");
    EXPECT_EQ(received[0].replaces, 0u);
    EXPECT_EQ(received[0].icon, "org.vantrel.Vantrel");
    EXPECT_EQ(received[0].summary, "Vantrel: 1 reminder due, 1 soon");
    EXPECT_EQ(received[0].body,
              "CAVALIER: Plates & tags (due 12/01/26)\nTruck: Tyres (soon, 03/31/27)");
    EXPECT_TRUE(received[0].actions.isEmpty());
    EXPECT_EQ(received[0].hints.value(QStringLiteral("desktop-entry")).toString(),
              "org.vantrel.Vantrel");
    EXPECT_EQ(received[0].timeout, -1);
}

TEST_F(NotificationService, AServiceThatReadsMarkupGetsTheBodyEscaped) {
    // Adding "body-markup" is the only change from the previous test, and it turns "&" into
    // "&amp;" in the body.
    start({QStringLiteral("body"), QStringLiteral("body-markup")});
    const DueNotificationResult result = notifyDue(
        {row(QStringLiteral("CAVALIER"), QStringLiteral("Plates & tags"), Urgency::Due, Overdue)});
    EXPECT_EQ(result.status, NotificationStatus::Sent) << result.note.toStdString();
    const std::vector<FakeNotifications::Received> received = service_->received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "CAVALIER: Plates &amp; tags (due 12/01/26)");
}

// An empty list and a list of only NotYet and Done rows both end as NothingDue with the same note,
// and the check after the loop shows that the service received nothing for either.
TEST_F(NotificationService, NothingIsSentWhenNothingIsDueOrSoon) {
    start({QStringLiteral("body")});
    ReminderRow done =
        row(QStringLiteral("Truck"), QStringLiteral("Wipers"), Urgency::Done, Overdue);
    done.reminder.done = true;
    for (const std::vector<ReminderRow>& rows :
         {std::vector<ReminderRow>{},
          {row(QStringLiteral("Truck"), QStringLiteral("Wax"), Urgency::NotYet, Later), done}}) {
        const DueNotificationResult result = notifyDue(rows);
        EXPECT_EQ(result.status, NotificationStatus::NothingDue);
        EXPECT_EQ(result.note, "Nothing is due.");
    }
    EXPECT_TRUE(service_->received().empty());
}

TEST(NoNotificationService, ABusWithoutTheServiceSaysItCouldNotSend) {
    // Uses the default session connection without the fixture; the ASSERT_FALSE makes sure no
    // earlier test left the notifications name owned before the failure is tested. Only the fixed
    // prefix of the note is checked.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
        << "run these tests under dbus-run-session";
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.Notifications")));
    const DueNotificationResult result = notifyDue(
        {row(QStringLiteral("CAVALIER"), QStringLiteral("Plates"), Urgency::Due, Overdue)});
    EXPECT_EQ(result.status, NotificationStatus::NotDelivered);
    EXPECT_TRUE(result.note.startsWith(QStringLiteral("Cannot send the notification: ")))
        << result.note.toStdString();
}

TEST(WithoutABus, NothingIsSentAndTheResultSaysWhyQuietly) {
    // The bus address names a socket that does not exist.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(address.startsWith(QStringLiteral("unix:path=")))
        << "run this test with DBUS_SESSION_BUS_ADDRESS=unix:path=<a path that does not exist>";
    // mid(10) drops the ten characters of "unix:path=", leaving the socket path, which must not
    // exist so that connecting fails.
    ASSERT_FALSE(QFileInfo::exists(address.mid(10)));

    const DueNotificationResult due = notifyDue(
        {row(QStringLiteral("CAVALIER"), QStringLiteral("Plates"), Urgency::Due, Overdue)});
    // A missing bus is reported as NoSessionBus with a short note, not as NotDelivered.
    EXPECT_EQ(due.status, NotificationStatus::NoSessionBus);
    EXPECT_EQ(due.note, "No session bus: no notification sent.");
    // An empty list still gives NothingDue without a bus: nothing-due wins over the missing bus.
    EXPECT_EQ(notifyDue({}).status, NotificationStatus::NothingDue);
}

} // namespace
} // namespace vantrel

int main(int argc, char* argv[]) {
    // The QCoreApplication is made before any test runs, since the D-Bus connections and QThread
    // are used inside the tests; InitGoogleTest then takes gtest's own flags.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "DueNotificationTest.moc"
