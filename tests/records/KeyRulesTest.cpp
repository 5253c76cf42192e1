/*
 * Tests the key rules for text boxes. UpperKey capitalises a key in place, and FilterKey lets
 * through only keys from a character set plus, when asked, Backspace. FilterKey returns 0 and
 * beeps for anything else, and filterBoxKey applies a box's rule of optional upper-casing and an
 * optional set. The fixture sends every beep to a counter through setBeepHandler, so each test can
 * count refusals. A test also writes out each charset constant as its characters and derives from
 * those characters alone which of the 256 codes must pass.
 */
#include "records/KeyRules.h"

#include "records/ProgramState.h"

#include <gtest/gtest.h>

#include <QString>

namespace vantrel {
namespace {

// ASCII control codes as a key handler receives them.
constexpr qint16 Backspace = 8, Enter = 13, CtrlC = 3, CtrlV = 22, CtrlX = 24;

class KeyRules : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override { setBeepHandler({}); }

    int beeps = 0;
};

// Only 'a' to 'z' change, each by 32: 'm' (109) becomes 'M' (77). The neighbours '`' (96) and '{'
// (123) and every code from 128 up stay as they are.
TEST_F(KeyRules, UpperKeyCapitalisesSmallLettersOnly) {
    struct Case {
        qint16 typed;
        qint16 result;
    };
    const Case cases[] = {
        {'a', 'A'}, {'m', 'M'}, {'z', 'Z'}, {'A', 'A'},     {'Z', 'Z'},  {'`', '`'},
        {'{', '{'}, {'7', '7'}, {' ', ' '}, {Backspace, 8}, {Enter, 13}, {CtrlC, 3},
        {224, 224}, {233, 233}, {255, 255}, {0, 0},
    };
    for (const Case& c : cases) {
        qint16 key = c.typed;
        EXPECT_EQ(UpperKey(key), c.result) << c.typed;
        // UpperKey takes the key by reference, so the caller's variable holds the same value it
        // returns.
        EXPECT_EQ(key, c.result) << "the caller's variable follows, " << c.typed;
    }
    EXPECT_EQ(beeps, 0);
}

// Each set, once through its constant and once as its characters are written; what passes is
// worked out from the written characters alone.
struct SetCase {
    const char* constant;
    const char* written;
};

// NameChars and NameCharsAlt hold the same characters in a different order, so they must pass the
// same codes.
const SetCase Sets[] = {
    {charset::Digits, "0123456789"},
    {charset::DigitsPoint, "0123456789."},
    {charset::DigitsComma, "0123456789,"},
    {charset::DigitsCommaPoint, "0123456789,."},
    {charset::DigitsHyphen, "0123456789-"},
    {charset::DateChars, "0123456789-/"},
    {charset::DateCharsPoint, "0123456789-/."},
    {charset::PhoneChars, "0123456789-()"},
    {charset::PhoneCharsSlash, "0123456789-/()"},
    {charset::Letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {charset::NameChars, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ,."},
    {charset::NameCharsAlt, "ABCDEFGHIJKLMNOPQRSTUVWXYZ .,"},
};

// Test oracle: Backspace always passes. A small letter is looked up as its capital, so 'q' (113)
// checks 'Q' (81), which Letters holds and Digits does not. Codes from 128 up never pass.
bool passes(const char* written, int code) {
    if (code == Backspace)
        return true;
    const int capital = code >= 'a' && code <= 'z' ? code - 32 : code;
    return code < 128 && std::string_view(written).find(char(capital)) != std::string_view::npos;
}

// Walks every 8-bit code through every set with Backspace allowed. Unlike UpperKey, FilterKey
// leaves the key variable alone and returns a passing code unchanged, so 'a' comes back as 'a'
// even though it matched 'A'.
TEST_F(KeyRules, FilterKeyLetsThroughExactlyTheSetAndBackspace) {
    for (const SetCase& set : Sets) {
        SCOPED_TRACE(set.written);
        int refused = 0;
        for (int code = 0; code < 256; ++code) {
            qint16 key = qint16(code);
            const qint16 result = FilterKey(key, set.constant, VbTrue);
            EXPECT_EQ(key, code) << "the key code itself never changes";
            if (passes(set.written, code)) {
                EXPECT_EQ(result, code) << "code " << code << " passes unchanged";
            } else {
                EXPECT_EQ(result, 0) << "code " << code << " is refused";
                ++refused;
            }
        }
        // The counter is reset after each set so that each set's count stands alone.
        EXPECT_EQ(beeps, refused) << "one beep per refused key";
        beeps = 0;
    }
}

TEST_F(KeyRules, FilterKeyRefusesControlKeysAndAccentedLetters) {
    for (const qint16 code :
         {Enter, CtrlC, CtrlV, CtrlX, qint16(0), qint16(27), qint16(127), qint16(192), qint16(201),
          qint16(233), qint16(255), qint16(138), qint16(154), qint16(159)}) {
        for (const SetCase& set : Sets) {
            qint16 key = code;
            EXPECT_EQ(FilterKey(key, set.constant, VbTrue), 0) << code << " in " << set.written;
        }
    }
    // 14 codes times 12 sets gives 168 refusals, each with one beep.
    EXPECT_EQ(beeps, 14 * int(std::size(Sets)));
}

// With VbFalse, Backspace is refused and beeps like any other key outside the set.
TEST_F(KeyRules, FilterKeyWithoutBackspaceRefusesIt) {
    qint16 key = Backspace;
    EXPECT_EQ(FilterKey(key, charset::Digits, VbFalse), 0);
    EXPECT_EQ(beeps, 1);
    key = '5';
    EXPECT_EQ(FilterKey(key, charset::Digits, VbFalse), '5');
    EXPECT_EQ(beeps, 1);
}

TEST_F(KeyRules, FilterKeyUpperCasesTheAllowedText) {
    qint16 key = 'B';
    // The allowed text is matched by capitals: 'B' and 'b' both match the written "b" and come
    // back as typed, while 'd' has no match and beeps.
    EXPECT_EQ(FilterKey(key, QStringView(u"abc"), VbTrue), 'B');
    key = 'b';
    EXPECT_EQ(FilterKey(key, QStringView(u"abc"), VbTrue), 'b') << "a small letter stays small";
    key = 'd';
    EXPECT_EQ(FilterKey(key, QStringView(u"abc"), VbTrue), 0);
    EXPECT_EQ(beeps, 1);
}

// Codes outside 0 to 255, negative ones included, are refused with one beep each.
TEST_F(KeyRules, FilterKeyRefusesCodesOutsideEightBits) {
    for (const qint16 code : {qint16(-1), qint16(256), qint16(0x20AC), qint16(-32768)}) {
        qint16 key = code;
        EXPECT_EQ(FilterKey(key, charset::NameChars, VbTrue), 0) << code;
    }
    EXPECT_EQ(beeps, 4);
}

TEST_F(KeyRules, BoxRuleUpperCasesThenFilters) {
    // Each rule holds a box name (shown in failure output), whether to upper-case first, a set or
    // nullptr, and a further name that these cases do not use.
    const BoxKeyRule make{"txtMake", true, charset::Letters, "txtModel"};
    const BoxKeyRule dealer{"txtDealer", true, charset::NameChars, "txtDealerAddress"};
    const BoxKeyRule year{"txtYear", false, charset::Digits, "txtSerialNumber"};
    const BoxKeyRule address{"txtDealerAddress", true, nullptr, "txtDealerCity"};
    const BoxKeyRule plain{"txtInsCoverage", false, nullptr, nullptr};
    const BoxKeyRule lowerNames{"txtLower", false, charset::NameChars, nullptr};

    struct Case {
        const BoxKeyRule* rule;
        qint16 typed;
        qint16 taken;
        int beeps;
    };
    // Upper-casing comes before filtering, so make turns 'a' into 'A', which Letters holds. A null
    // set filters nothing: address keeps 233 and Enter, and plain keeps CtrlC. lowerNames passes
    // 'a' unchanged, because the set is matched by capitals.
    const Case cases[] = {
        {&make, 'a', 'A', 0},       {&make, 'Q', 'Q', 0},      {&make, '7', 0, 1},
        {&make, ' ', 0, 1},         {&make, 233, 0, 1},        {&make, Backspace, 8, 0},
        {&make, Enter, 0, 1},       {&make, CtrlV, 0, 1},      {&dealer, 'j', 'J', 0},
        {&dealer, ',', ',', 0},     {&dealer, '-', 0, 1},      {&year, '7', '7', 0},
        {&year, 'a', 0, 1},         {&year, Backspace, 8, 0},  {&address, 'a', 'A', 0},
        {&address, 233, 233, 0},    {&address, Enter, 13, 0},  {&address, '#', '#', 0},
        {&plain, 'a', 'a', 0},      {&plain, CtrlC, CtrlC, 0}, {&plain, Backspace, 8, 0},
        {&lowerNames, 'a', 'a', 0},
    };
    for (const Case& c : cases) {
        beeps = 0;
        EXPECT_EQ(filterBoxKey(*c.rule, c.typed), c.taken) << c.rule->box << " " << c.typed;
        EXPECT_EQ(beeps, c.beeps) << c.rule->box << " " << c.typed;
    }
}

TEST_F(KeyRules, BeepWithoutHandlerDoesNothing) {
    // Removing the handler must not stop the refusal; the key is still answered with 0, and the
    // counter stays untouched.
    setBeepHandler({});
    qint16 key = '!';
    EXPECT_EQ(FilterKey(key, charset::Digits, VbTrue), 0);
    EXPECT_EQ(beeps, 0);
}

} // namespace
} // namespace vantrel
