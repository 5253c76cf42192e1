/*
 * Pins the byte layout that encodeService writes and decodeService reads: an 8-byte date, a
 * 25-byte dealer and a 15-byte brand, then little-endian singles, with a signed 16-bit Quarts at
 * offset 56 between PricePerGallon and PricePerQuart. distinctEntry and distinctEntryBytes build
 * the same entry twice, once as a struct and once byte by byte, and serve as the reference for
 * both directions. Further tests cover cutting and padding of texts, the Quarts range, exact round
 * trips of arbitrary bytes including NaN and infinity, and input that is shorter or longer than a
 * record.
 */
#include "records/ServiceRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel {
namespace {

// Pairs each float member with its byte offset so that field checks can loop over the table
// instead of naming each field.
struct SingleLayout {
    const char* name;
    int offset;
    float ServiceRecord::*member;
};

using S = ServiceRecord;
// Offsets step by 4 except between 52 and 58, where the two Quarts bytes at 56 and 57 sit; the
// last single ends at 98 + 4 = 102.
const SingleLayout Singles[] = {
    {"Gallons", 48, &S::Gallons},
    {"PricePerGallon", 52, &S::PricePerGallon},
    {"PricePerQuart", 58, &S::PricePerQuart},
    {"OilFilter", 62, &S::OilFilter},
    {"FuelFilter", 66, &S::FuelFilter},
    {"AirFilter", 70, &S::AirFilter},
    {"Lube", 74, &S::Lube},
    {"Fluid", 78, &S::Fluid},
    {"Coolant", 82, &S::Coolant},
    {"Warranty", 86, &S::Warranty},
    {"NonWarranty", 90, &S::NonWarranty},
    {"Odometer", 94, &S::Odometer},
    {"Other", 98, &S::Other},
};
constexpr int QuartsOffset = 56;

// The four little-endian bytes of a single, worked out byte by byte.
QByteArray singleBytes(float value) {
    // Shifting the bit pattern out from the low byte up gives little-endian order whatever the
    // host's own byte order is.
    const auto bits = std::bit_cast<quint32>(value);
    QByteArray bytes;
    for (int k = 0; k < 4; ++k)
        bytes.append(char((bits >> (8 * k)) & 0xFF));
    return bytes;
}

// Each single gets 1.25 + i × 100.5, so no two fields share a value: index 1 gives 101.75 and
// index 2 gives 202.25. Quarts is -2, whose 16 bits are 0xFFFE.
ServiceRecord distinctEntry() {
    ServiceRecord entry;
    entry.Date = QStringLiteral("01/15/98");
    entry.Dealer = QStringLiteral("SHELL ON MAIN STREET");
    entry.Brand = QStringLiteral("PREMIUM");
    entry.Quarts = -2;
    for (int i = 0; i < int(std::size(Singles)); ++i)
        entry.*Singles[i].member = 1.25f + float(i) * 100.5f;
    return entry;
}

// The dealer is 20 characters plus 5 spaces and the brand 7 plus 8, filling 25 and 15 bytes; the
// loop starts at index 2 because the first two singles are appended before Quarts.
QByteArray distinctEntryBytes() {
    QByteArray bytes;
    bytes += "01/15/98";
    bytes += "SHELL ON MAIN STREET     ";
    bytes += "PREMIUM        ";
    // These are the values of indexes 0 and 1 of Singles, written out ahead of Quarts.
    bytes += singleBytes(1.25f) + singleBytes(101.75f);
    bytes += QByteArray("\xFE\xFF", 2);
    for (int i = 2; i < int(std::size(Singles)); ++i)
        bytes += singleBytes(1.25f + float(i) * 100.5f);
    return bytes;
}

// The hand-built image totals 8 + 25 + 15 + 2×4 + 2 + 11×4 = 102 bytes, which ServiceRecordLength
// must equal.
TEST(ServiceRecordLayout, HandBuiltBytesHaveTheRecordLength) {
    const QByteArray bytes = distinctEntryBytes();
    ASSERT_EQ(bytes.size(), ServiceRecordLength);
    EXPECT_EQ(bytes.mid(QuartsOffset, 2), QByteArray("\xFE\xFF", 2));
    EXPECT_EQ(bytes.mid(58, 4), singleBytes(1.25f + 2 * 100.5f)) << "PricePerQuart right after";
}

// The whole-record comparison catches any stray byte, and the per-field loop then names which
// field moved.
TEST(ServiceRecordLayout, EncodeWritesEveryFieldAtItsOffset) {
    const QByteArray bytes = encodeService(distinctEntry());
    EXPECT_EQ(bytes, distinctEntryBytes());
    for (const SingleLayout& field : Singles)
        EXPECT_EQ(bytes.mid(field.offset, 4), singleBytes(distinctEntry().*field.member))
            << field.name;
}

TEST(ServiceRecordLayout, DecodeReadsEveryFieldFromItsOffset) {
    const ServiceRecord entry = decodeService(distinctEntryBytes());
    EXPECT_EQ(entry.Date, QStringLiteral("01/15/98"));
    EXPECT_EQ(entry.Dealer, QStringLiteral("SHELL ON MAIN STREET"));
    EXPECT_EQ(entry.Brand, QStringLiteral("PREMIUM"));
    EXPECT_EQ(entry.Quarts, -2);
    for (int i = 0; i < int(std::size(Singles)); ++i)
        EXPECT_EQ(entry.*Singles[i].member, 1.25f + float(i) * 100.5f) << Singles[i].name;
}

// The date is cut to its first 8 characters, é is stored as one byte and the dealer padded to 25
// with 20 spaces; on reading back, trailing blanks of the brand are dropped but the dealer's
// leading blank is kept.
TEST(ServiceRecordLayout, TextsAreCutAndPadded) {
    ServiceRecord entry;
    entry.Date = QStringLiteral("01/15/1998");
    entry.Dealer = QStringLiteral(" Caf\u00e9");
    entry.Brand = QStringLiteral("BRAND   ");
    const QByteArray bytes = encodeService(entry);
    EXPECT_EQ(bytes.left(8), "01/15/19");
    EXPECT_EQ(bytes.mid(8, 25), QByteArray(" Caf\xe9") + QByteArray(20, ' '));
    EXPECT_EQ(bytes.mid(33, 15), "BRAND          ");

    const ServiceRecord back = decodeService(bytes);
    EXPECT_EQ(back.Date, QStringLiteral("01/15/19"));
    EXPECT_EQ(back.Dealer, QStringLiteral(" Caf\u00e9"));
    EXPECT_EQ(back.Brand, QStringLiteral("BRAND"));
}

// The extremes 32767 and -32768 check that both bytes are written low first and that the sign
// comes back on decoding.
TEST(ServiceRecordLayout, QuartsIsSigned16Bit) {
    for (const qint16 quarts : {qint16(0), qint16(1), qint16(-1), qint16(32767), qint16(-32768)}) {
        ServiceRecord entry;
        entry.Quarts = quarts;
        const QByteArray bytes = encodeService(entry);
        EXPECT_EQ(quint8(bytes[QuartsOffset]), quint16(quarts) & 0xFF);
        EXPECT_EQ(quint8(bytes[QuartsOffset + 1]), quint16(quarts) >> 8);
        EXPECT_EQ(decodeService(bytes).Quarts, quarts);
    }
}

// The pattern puts arbitrary bytes into text fields and arbitrary bit patterns into singles, so
// decode and encode must keep every byte exactly, not just printable text or ordinary numbers.
TEST(ServiceRecordBytes, EveryByteSurvivesDecodeAndEncode) {
    for (int shift : {0, 37, 128, 200}) {
        QByteArray bytes(ServiceRecordLength, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + shift) % 256);
        EXPECT_EQ(encodeService(decodeService(bytes)), bytes) << "shift " << shift;
    }
}

// Encoding the decoded entry must give back the identical bytes, so these special values must pass
// through unchanged.
TEST(ServiceRecordBytes, NotANumberAndInfinityDecodeAsTheyAre) {
    QByteArray bytes = distinctEntryBytes();
    bytes.replace(48, 4, QByteArray("\x00\x00\xC0\x7F", 4));
    bytes.replace(52, 4, QByteArray("\x00\x00\x80\x7F", 4));
    bytes.replace(58, 4, QByteArray("\x00\x00\x80\xFF", 4));
    const ServiceRecord entry = decodeService(bytes);
    EXPECT_TRUE(std::isnan(entry.Gallons));
    EXPECT_EQ(entry.PricePerGallon, std::numeric_limits<float>::infinity());
    EXPECT_EQ(entry.PricePerQuart, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(encodeService(entry), bytes);
}

// Fields beyond the end of the input read as empty or zero, and a field only partly present takes
// what is there: 10 bytes give the date plus "SH".
TEST(ServiceRecordBytes, PartialRecordReadsBlanksAndZeros) {
    const QByteArray full = distinctEntryBytes();

    const ServiceRecord none = decodeService(QByteArray());
    EXPECT_EQ(none.Date, QString());
    EXPECT_EQ(none.Dealer, QString());
    EXPECT_EQ(none.Quarts, 0);
    for (const SingleLayout& field : Singles)
        EXPECT_EQ(none.*field.member, 0.0f) << field.name;

    const ServiceRecord dateAndTwoLetters = decodeService(full.left(10));
    EXPECT_EQ(dateAndTwoLetters.Date, QStringLiteral("01/15/98"));
    EXPECT_EQ(dateAndTwoLetters.Dealer, QStringLiteral("SH"));
    EXPECT_EQ(dateAndTwoLetters.Brand, QString());

    const ServiceRecord textsOnly = decodeService(full.left(48));
    EXPECT_EQ(textsOnly.Brand, QStringLiteral("PREMIUM"));
    EXPECT_EQ(textsOnly.Gallons, 0.0f);

    const ServiceRecord upToQuarts = decodeService(full.left(58));
    EXPECT_EQ(upToQuarts.Gallons, 1.25f);
    EXPECT_EQ(upToQuarts.PricePerGallon, 101.75f);
    EXPECT_EQ(upToQuarts.Quarts, -2);
    EXPECT_EQ(upToQuarts.PricePerQuart, 0.0f);
    EXPECT_EQ(upToQuarts.Other, 0.0f);

    // With 57 bytes only the low Quarts byte 0xFE is present, so Quarts reads as 254 rather than
    // -2.
    const ServiceRecord halfQuarts = decodeService(full.left(57));
    EXPECT_EQ(halfQuarts.Quarts, 0xFE) << "the missing high byte reads as zero";
}

// The 20 trailing bytes must neither change any field nor appear in the re-encoded record.
TEST(ServiceRecordBytes, OnlyTheFirstRecordLengthBytesCount) {
    QByteArray bytes = distinctEntryBytes();
    bytes.append(QByteArray(20, '\x7F'));
    EXPECT_EQ(encodeService(decodeService(bytes)), distinctEntryBytes());
}

} // namespace
} // namespace vantrel
