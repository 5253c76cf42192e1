/*
 * Pins the vehicle record's layout of 35 fixed-width text fields, checking a local table of names,
 * offsets, widths and members against vehicleFields() and requiring the fields to follow each
 * other without gaps up to VehicleRecordLength. Encoding and decoding are checked field by field
 * with texts unique to each field, and a parameterized suite runs single texts through Make to
 * show cutting, padding, trimming and the code-page conversion. The remaining tests cover exact
 * round trips of arbitrary bytes and buffers that are shorter or longer than a record.
 */
#include "records/VehicleRecord.h"

#include <gtest/gtest.h>

#include <cstring>

#include <ostream>

namespace vantrel {
namespace {

// One row per field, holding the member pointer so tests can set and read each field in a loop.
struct FieldLayout {
    const char* name;
    int offset;
    int width;
    QString VehicleRecord::*member;
};

using R = VehicleRecord;
// Each offset is the previous offset plus its width, e.g. Model at 0 + 15; the last field ends at
// 583 + 10 = 593.
const FieldLayout Layout[] = {
    {"Make", 0, 15, &R::Make},
    {"Model", 15, 15, &R::Model},
    {"Year", 30, 4, &R::Year},
    {"SerialNumber", 34, 30, &R::SerialNumber},
    {"LicenseNumber", 64, 8, &R::LicenseNumber},
    {"PaintCode", 72, 20, &R::PaintCode},
    {"Odometer", 92, 7, &R::Odometer},
    {"Warranty", 99, 30, &R::Warranty},
    {"DatePurchased", 129, 10, &R::DatePurchased},
    {"Dealer", 139, 30, &R::Dealer},
    {"DealerAddress", 169, 30, &R::DealerAddress},
    {"DealerCity", 199, 15, &R::DealerCity},
    {"DealerState", 214, 5, &R::DealerState},
    {"DealerPhone", 219, 15, &R::DealerPhone},
    {"DealerZip", 234, 12, &R::DealerZip},
    {"LienHolder", 246, 30, &R::LienHolder},
    {"LienAddress", 276, 30, &R::LienAddress},
    {"LienCity", 306, 15, &R::LienCity},
    {"LienState", 321, 3, &R::LienState},
    {"LienPhone", 324, 15, &R::LienPhone},
    {"LienZip", 339, 12, &R::LienZip},
    {"AccountNumber", 351, 15, &R::AccountNumber},
    {"InsCompany", 366, 30, &R::InsCompany},
    {"InsAddress", 396, 25, &R::InsAddress},
    {"InsCity", 421, 20, &R::InsCity},
    {"InsState", 441, 5, &R::InsState},
    {"InsZip", 446, 10, &R::InsZip},
    {"InsPhone", 456, 15, &R::InsPhone},
    {"InsAgent", 471, 25, &R::InsAgent},
    {"PolicyNumber", 496, 25, &R::PolicyNumber},
    {"InsPremium", 521, 10, &R::InsPremium},
    {"InsTerm", 531, 12, &R::InsTerm},
    {"InsDate", 543, 10, &R::InsDate},
    {"InsCoverage", 553, 30, &R::InsCoverage},
    {"InsDeductable", 583, 10, &R::InsDeductable},
};

// A text that fills field i completely and differs from every other field's text.
QString fullText(int i, int width) {
    // Starts with the field's two-digit index, which keeps every field's text distinct; letters
    // then fill to the width, e.g. Year (index 2, width 4) becomes "02EF" and LienState (index 18,
    // width 3) becomes "18U".
    QString text = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    while (text.size() < width)
        text.append(QLatin1Char(char('A' + (i + text.size()) % 26)));
    return text.left(width);
}

// Beyond matching each entry, the gap check and the final end compare the layout as a whole with
// the record length.
TEST(VehicleRecordLayout, FieldTableMatchesTheFileLayout) {
    const auto& fields = vehicleFields();
    ASSERT_EQ(fields.size(), std::size(Layout));
    int end = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(Layout[i].name);
        EXPECT_STREQ(fields[i].name, Layout[i].name);
        EXPECT_EQ(fields[i].offset, Layout[i].offset);
        EXPECT_EQ(fields[i].width, Layout[i].width);
        EXPECT_TRUE(fields[i].member == Layout[i].member);
        EXPECT_EQ(Layout[i].offset, end) << "fields follow each other without a gap";
        end = Layout[i].offset + Layout[i].width;
    }
    EXPECT_EQ(end, VehicleRecordLength);
}

// Texts that fill each field completely leave no padding to hide a byte that has been shifted by
// one.
TEST(VehicleRecordLayout, EncodePutsEachFieldAtItsOffset) {
    VehicleRecord vehicle;
    for (int i = 0; i < int(std::size(Layout)); ++i)
        vehicle.*Layout[i].member = fullText(i, Layout[i].width);

    const QByteArray bytes = encodeVehicle(vehicle);
    ASSERT_EQ(bytes.size(), VehicleRecordLength);
    for (int i = 0; i < int(std::size(Layout)); ++i) {
        SCOPED_TRACE(Layout[i].name);
        EXPECT_EQ(bytes.mid(Layout[i].offset, Layout[i].width),
                  fullText(i, Layout[i].width).toLatin1());
    }
}

// Each field gets a text one byte short of its width, so it ends in a space from the buffer's fill
// and decoding must trim that space.
TEST(VehicleRecordLayout, DecodeReadsEachFieldFromItsOffset) {
    QByteArray bytes(VehicleRecordLength, ' ');
    for (int i = 0; i < int(std::size(Layout)); ++i) {
        const QByteArray text = fullText(i, Layout[i].width - 1).toLatin1();
        std::memcpy(bytes.data() + Layout[i].offset, text.constData(), text.size());
    }

    const VehicleRecord vehicle = decodeVehicle(bytes);
    for (int i = 0; i < int(std::size(Layout)); ++i) {
        SCOPED_TRACE(Layout[i].name);
        EXPECT_EQ(vehicle.*Layout[i].member, fullText(i, Layout[i].width - 1));
    }
}

// Each case writes `text` into Make (15 bytes) and checks the stored bytes and what reads back.
struct FixedWidthCase {
    const char* what;
    QString text;
    QByteArray stored;
    QString readBack;

    // Makes gtest print a case by its short description instead of dumping the struct's bytes.
    friend void PrintTo(const FixedWidthCase& c, std::ostream* out) { *out << c.what; }
};

class VehicleFixedWidth : public ::testing::TestWithParam<FixedWidthCase> {};

// Besides Make itself, every byte after it must be a space, since a default record encodes each
// field as blanks.
TEST_P(VehicleFixedWidth, StoresAndReadsBack) {
    const FixedWidthCase& c = GetParam();
    VehicleRecord vehicle;
    vehicle.Make = c.text;
    const QByteArray bytes = encodeVehicle(vehicle);
    EXPECT_EQ(bytes.left(15), c.stored);
    EXPECT_EQ(bytes.mid(15), QByteArray(VehicleRecordLength - 15, ' '))
        << "nothing spills into the next field";
    EXPECT_EQ(decodeVehicle(bytes).Make, c.readBack);
}

// The cases show that trailing blanks are dropped on reading while leading and inner blanks and a
// tab are kept. é and € each take one byte, a character the code page lacks becomes '?', and a
// character outside the basic plane counts as one character, so 14 letters still fit after its
// '?'.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleFixedWidth,
    ::testing::Values(FixedWidthCase{"exactly the width", QStringLiteral("ABCDEFGHIJKLMNO"),
                                     "ABCDEFGHIJKLMNO", QStringLiteral("ABCDEFGHIJKLMNO")},
                      FixedWidthCase{"one too many", QStringLiteral("ABCDEFGHIJKLMNOP"),
                                     "ABCDEFGHIJKLMNO", QStringLiteral("ABCDEFGHIJKLMNO")},
                      FixedWidthCase{"short", QStringLiteral("FORD"), "FORD           ",
                                     QStringLiteral("FORD")},
                      FixedWidthCase{"empty", QString(), QByteArray(15, ' '), QString()},
                      FixedWidthCase{"trailing spaces", QStringLiteral("FORD   "),
                                     "FORD           ", QStringLiteral("FORD")},
                      FixedWidthCase{"leading spaces", QStringLiteral("  FORD"), "  FORD         ",
                                     QStringLiteral("  FORD")},
                      FixedWidthCase{"inner spaces", QStringLiteral("A B  C"), "A B  C         ",
                                     QStringLiteral("A B  C")},
                      FixedWidthCase{"no upper casing", QStringLiteral("Ford"), "Ford           ",
                                     QStringLiteral("Ford")},
                      FixedWidthCase{"e acute and euro", QStringLiteral(u"Ren\u00e9 \u20ac5"),
                                     QByteArray("Ren\xe9 \x80"
                                                "5") +
                                         QByteArray(8, ' '),
                                     QStringLiteral(u"Ren\u00e9 \u20ac5")},
                      FixedWidthCase{"character the code page lacks", QStringLiteral(u"A\u4e2dB"),
                                     "A?B            ", QStringLiteral("A?B")},
                      FixedWidthCase{"character outside the basic plane counts once",
                                     QStringLiteral(u"\U0001F697ABCDEFGHIJKLMN"), "?ABCDEFGHIJKLMN",
                                     QStringLiteral("?ABCDEFGHIJKLMN")},
                      FixedWidthCase{"tab is kept", QStringLiteral("A\t"), "A\t             ",
                                     QStringLiteral("A\t")}),
    [](const auto& info) {
        // gtest names may hold only letters, digits and underscores, so the spaces in each
        // description are turned into underscores.
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

// At 593 bytes the pattern passes through all 256 byte values, so any byte that decoding alters or
// encoding fails to restore will be caught.
TEST(VehicleRecordBytes, EveryByteSurvivesDecodeAndEncode) {
    for (int shift : {0, 37, 128, 200}) {
        QByteArray bytes(VehicleRecordLength, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i + shift) % 256);
        EXPECT_EQ(encodeVehicle(decodeVehicle(bytes)), bytes) << "shift " << shift;
    }
}

// Fields past the end of a short buffer read blank, and a field cut short keeps what it has: one
// byte gives "F".
TEST(VehicleRecordBytes, ShortBufferReadsBlanks) {
    VehicleRecord full;
    full.Make = QStringLiteral("FORD");
    full.InsDeductable = QStringLiteral("500");
    const QByteArray bytes = encodeVehicle(full);

    EXPECT_EQ(decodeVehicle(QByteArray()), VehicleRecord());
    EXPECT_EQ(decodeVehicle(bytes.left(1)).Make, QStringLiteral("F"));
    EXPECT_EQ(decodeVehicle(bytes.left(1)).Model, QString());

    const VehicleRecord cut = decodeVehicle(bytes.left(VehicleRecordLength - 1));
    EXPECT_EQ(cut.Make, QStringLiteral("FORD"));
    EXPECT_EQ(cut.InsDeductable, QStringLiteral("500"));

    // Dropping the last byte loses only padding after "500", but it loses a real digit when the
    // field is full, leaving "123456789".
    QByteArray noSpaceAtEnd = bytes;
    noSpaceAtEnd.replace(583, 10, "1234567890");
    EXPECT_EQ(decodeVehicle(noSpaceAtEnd.left(VehicleRecordLength - 1)).InsDeductable,
              QStringLiteral("123456789"));
}

// The appended bytes lie past the last field and must not be read into it.
TEST(VehicleRecordBytes, OnlyTheFirstRecordLengthBytesCount) {
    QByteArray bytes(VehicleRecordLength, ' ');
    bytes.replace(583, 10, "1234567890");
    bytes.append("EXTRA");
    EXPECT_EQ(decodeVehicle(bytes).InsDeductable, QStringLiteral("1234567890"));
}

} // namespace
} // namespace vantrel
