#include "records/VehicleName.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(VehicleNameTest, TakesPlainNamesOfOneToTwentyCharacters) {
    for (const char* name : {"A", "abc", "MY CAR", "Family Van 2", "12345678901234567890",
                             "  LEADING", "O'NEIL-TRUCK", "CAR#1 (OLD)"}) {
        EXPECT_EQ(vehicleNameRefusal(QString::fromLatin1(name)), std::nullopt) << name;
    }
    // A letter outside ASCII is accepted, so the check does not simply refuse bytes above 127.
    EXPECT_EQ(vehicleNameRefusal(QStringLiteral("CAF\u00C9")), std::nullopt);
}

TEST(VehicleNameTest, RefusesNamesThatAreNoPlainFileNameOfTheWorkingFolder) {
    struct Case {
        QString name;
        QString message;
    };
    const QString tooLong = QStringLiteral("Vehicle name exceeds 20 characters!");
    const QString control = QStringLiteral("Vehicle name may not contain control characters!");
    // Builds the reserved-character message around the one character that was found, which is the
    // only part that varies between those cases.
    const auto reserved = [](const char* ch) {
        return QStringLiteral("Vehicle name may not contain \"%1\"! "
                              "The characters / \\ . * ? are not allowed.")
            .arg(QLatin1String(ch));
    };
    // "..\\x" holds both a dot and a backslash and is reported for the dot. Twenty blanks are
    // within the length limit, so they get the blanks message, while 21 digits get the length
    // message. DEL and U+0085 count as control characters too.
    const Case cases[] = {
        {QStringLiteral("123456789012345678901"), tooLong},
        {QStringLiteral("..\\x"), reserved(".")},
        {QStringLiteral("a/b"), reserved("/")},
        {QStringLiteral("\\x"), reserved("\\")},
        {QStringLiteral("CAR.DAT"), reserved(".")},
        {QStringLiteral("."), reserved(".")},
        {QStringLiteral("*"), reserved("*")},
        {QStringLiteral("CAR?"), reserved("?")},
        {QStringLiteral("TAB\tCAR"), control},
        {QStringLiteral("LINE\nCAR"), control},
        {QString(QChar(0)) + QStringLiteral("CAR"), control},
        {QStringLiteral("DEL\x7F"), control},
        {QStringLiteral("C1\u0085"), control},
        {QStringLiteral(" "), QStringLiteral("Vehicle name must contain more than blanks!")},
        {QStringLiteral("                    "),
         QStringLiteral("Vehicle name must contain more than blanks!")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vehicleNameRefusal(c.name), c.message) << c.name.toStdString();
}

} // namespace
} // namespace vantrel
