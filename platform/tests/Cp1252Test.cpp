#include "platform/Cp1252.h"

#include <QList>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TCasCp1252 {
    const char16_t* Unicode;
    std::string Octets;
};

class Cp1252Aller : public ::testing::TestWithParam<TCasCp1252> {};

TEST_P(Cp1252Aller, EcritChaqueCaractereSurSonOctet) {
    const TCasCp1252& cas = GetParam();
    EXPECT_EQ(VersCp1252(QString::fromUtf16(cas.Unicode)), cas.Octets);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Aller,
    ::testing::Values(TCasCp1252{u"-0.2x\u00B2+8", "-0.2x\xB2+8"},       // superscript two
                      TCasCp1252{u"c\u00F4s(\u00E9)", "c\xF4s(\xE9)"},   // Latin-1 letters
                      TCasCp1252{u"\u20AC\u201A\u0192", "\x80\x82\x83"}, // euro, quote, f hook
                      TCasCp1252{u"\u2026\u0152\u017D", "\x85\x8C\x8E"}, // ellipsis, OE, Z caron
                      TCasCp1252{u"\u2018\u2019\u201C\u201D", "\x91\x92\x93\x94"},
                      TCasCp1252{u"\u2013\u2014\u2122\u0153\u0178", "\x96\x97\x99\x9C\x9F"},
                      TCasCp1252{u"\u00FF\u00A0", "\xFF\xA0"}));

TEST(Cp1252, RemplaceLesCaracteresHorsDuJeuParUnOctetQuiNeCommencePasUnFacteur) {
    // C1 control characters are not the Windows-1252 letters of the same byte.
    EXPECT_EQ(VersCp1252(QString::fromUtf16(u"x\u0080")), "x?");
    EXPECT_EQ(VersCp1252(QString::fromUtf16(u"\u03C0x")), "?x");   // Greek pi
    EXPECT_EQ(VersCp1252(QString::fromUtf16(u"2\u221A3")), "2?3"); // square root sign
    EXPECT_EQ(VersCp1252(QString::fromUtf16(u"\U0001F600")), "?"); // one character, one byte
    EXPECT_EQ(VersCp1252(QString::fromUtf16(u"\uFFFD")), "?");
}

TEST(Cp1252, RelitChaqueOctetDefiniEnSonCaractere) {
    for (int octet = 1; octet < 256; ++octet) {
        const std::string texte(1, static_cast<char>(octet));
        const QString relu = DepuisCp1252(texte);
        ASSERT_EQ(relu.size(), 1);
        if (relu[0] == QChar(0xFFFD)) {
            EXPECT_TRUE(octet == 0x81 || octet == 0x8D || octet == 0x8F || octet == 0x90 ||
                        octet == 0x9D)
                << octet;
            continue;
        }
        EXPECT_EQ(VersCp1252(relu), texte) << octet;
    }
    EXPECT_EQ(DepuisCp1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(DepuisCp1252("Mauvaise \xE9"
                           "criture"),
              QString::fromUtf8("Mauvaise écriture"));
}

// The same conversions on UTF-8 texts, and what a malformed sequence gives: one unknown byte for
// each byte that does not begin a whole character.
TEST(Cp1252Utf8, CommeLesTextesDeQtEtChaqueOctetFautifCompteUnCaractere) {
    for (const char* texte :
         {"-0.2x\xC2\xB2+8", "c\xC3\xB4s(x)\xE2\x82\xAC", "\xF0\x9F\x98\x80x"}) {
        EXPECT_EQ(Utf8VersCp1252(texte), VersCp1252(QString::fromUtf8(texte))) << texte;
        EXPECT_EQ(NombreDeCaracteres(texte),
                  static_cast<std::size_t>(QString::fromUtf8(texte).toUcs4().size()))
            << texte;
        EXPECT_TRUE(EstUtf8Valide(texte)) << texte;
    }
    EXPECT_TRUE(EstUtf8Valide("\xEF\xBF\xBD")) << "U+FFFD itself is a character";
    EXPECT_TRUE(EstUtf8Valide(""));
    struct TCas {
        const char* Utf8;
        const char* Octets;
    } const fautifs[] = {
        {"a\xFF"
         "b",
         "a?b"},                      // a byte that begins nothing
        {"\xC3", "?"},                // cut short
        {"\xC3(", "?("},              // a continuation missing
        {"\xC0\xAF", "??"},           // overlong
        {"\xED\xA0\x80", "???"},      // a surrogate
        {"\xF4\x90\x80\x80", "????"}, // beyond U+10FFFF
    };
    for (const TCas& c : fautifs) {
        EXPECT_EQ(Utf8VersCp1252(c.Utf8), c.Octets) << c.Utf8;
        EXPECT_EQ(NombreDeCaracteres(c.Utf8), std::string(c.Octets).size()) << c.Utf8;
        EXPECT_FALSE(EstUtf8Valide(c.Utf8)) << c.Utf8;
    }
    for (int octet = 1; octet < 256; ++octet) {
        const std::string texte(1, static_cast<char>(octet));
        EXPECT_EQ(QString::fromStdString(Cp1252VersUtf8(texte)), DepuisCp1252(texte)) << octet;
    }
}

} // namespace
