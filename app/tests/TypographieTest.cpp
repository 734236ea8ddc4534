// French typography in every text the user reads: a narrow no-break space (U+202F) before
// « ; : ! ? » and inside « », never an ordinary one. Scanned: every string literal of the
// program's sources (the texts read by scripts excepted, by name), every text of the window with
// the study panel on each tab and the Repère dialog, the help pages, the model's messages.
// The command line's --help and standard error are scanned in app/tests/cli.
#include "app/tests/Fenetre.h"

#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/modele/Saisie.h"
#include "platform/Aide.h"
#include "platform/testing/Typographie.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>

#include <fstream>
#include <sstream>

namespace {

// The string literals of a C++ source, their escapes decoded (UTF-8), comments left out.
std::vector<std::string> Litteraux(const std::string& Source) {
    // A single pass over the source. Every branch leaves i on the last character it consumed,
    // because the loop's own ++i then moves on. Adjacent literals are returned separately, not
    // joined as the language would join them.
    std::vector<std::string> litteraux;
    const std::size_t n = Source.size();
    // The cast matters: the bytes of UTF-8 text can be negative as char, and isxdigit is undefined
    // for such values.
    const auto hexa = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const auto utf8 = [](std::string& s, unsigned long c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Comments are recognised before quotes, so an apostrophe or a quoted word inside one does
        // not open a literal.
        if (Source.compare(i, 2, "//") == 0) {
            i = Source.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (Source.compare(i, 2, "/*") == 0) {
            i = Source.find("*/", i);
            if (i == std::string::npos) {
                break;
            }
            // find stopped on the asterisk; this moves to the slash, and the loop then steps past
            // it.
            ++i;
        } else if (Source[i] == '\'') {
            // A character: skip it whole ('"', '\'').
            i += Source[i + 1] == '\\' ? 3 : 2;
        } else if (Source[i] == '"') {
            std::string texte;
            // Starts after the opening quote and stops on the closing one, which the outer loop
            // steps over.
            for (++i; i < n && Source[i] != '"'; ++i) {
                if (Source[i] != '\\') {
                    texte += Source[i];
                    continue;
                }
                // The character after the backslash is consumed here, so an escaped quote does not
                // end the literal.
                const char e = Source[++i];
                if (e == 'x') {
                    // As in C++, \x takes all the hexadecimal digits that follow. For \xC2, i is
                    // on the x and j stops two digits further on, so the substring "C2" becomes
                    // one byte; i then returns to the last digit.
                    std::size_t j = i + 1;
                    while (j < n && hexa(Source[j])) {
                        ++j;
                    }
                    texte +=
                        static_cast<char>(std::stoul(Source.substr(i + 1, j - i - 1), nullptr, 16));
                    i = j - 1;
                } else if (e == 'u') {
                    utf8(texte, std::stoul(Source.substr(i + 1, 4), nullptr, 16));
                    i += 4;
                } else {
                    // Any other escape stands for the character itself, which is right for an
                    // escaped quote or backslash.
                    texte += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
            }
            litteraux.push_back(texte);
        }
    }
    return litteraux;
}

// Texts read by scripts, which keep their ordinary spaces: where they are and what they are.
struct TExemption {
    // Relative to the source root, folders included.
    const char* Fichier;
    // Compared with the whole decoded literal: a longer text that merely contains it is still
    // checked, even in the same file.
    const char* Litteral;
};
const TExemption Exemptions[] = {
    {"app/ligne/RenduImage.cpp", "T : "},     // the tangent's line on the standard output
    {"platform/Typographie.cpp", "\xC2\xAB"}, // the rule's own quotes, looked for
    {"platform/Typographie.cpp", "\xC2\xBB"},
};

TEST(Typographie, ChaqueTexteDesSourcesDuProgrammeSuitLaRegle) {
    const QDir racine(QStringLiteral(KORMALIX_SOURCES));
    // Counted because a wrong root would give no file, hence no fault, and the test would pass
    // without having scanned anything.
    int fichiers = 0;
    for (const char* dossier : {"app", "plane", "platform", "systeme"}) {
        QDirIterator parcours(racine.filePath(dossier), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (parcours.hasNext()) {
            const QString chemin = parcours.next();
            const QString relatif = racine.relativeFilePath(chemin);
            // Test sources are left out: they hold faults on purpose, as the check of the scanner
            // at the end of this test does.
            if (relatif.contains(QLatin1String("/tests/")) ||
                relatif.contains(QLatin1String("/testing/"))) {
                continue;
            }
            std::ifstream fichier(chemin.toStdString(), std::ios::binary);
            std::stringstream contenu;
            contenu << fichier.rdbuf();
            ++fichiers;
            std::string source = contenu.str();
            // Litteraux only knows quoted text, so the form's texts are put between quotes first:
            // <string>Zoom</string> becomes "Zoom".
            if (relatif.endsWith(QLatin1String(".ui"))) {
                // The texts of a form are in <string> elements.
                source = QString::fromStdString(source)
                             .replace(QRegularExpression("<string>([^<]*)</string>"), "\"\\1\"")
                             .toStdString();
            }
            for (const std::string& texte : Litteraux(source)) {
                const bool exempt = std::any_of(
                    std::begin(Exemptions), std::end(Exemptions), [&](const TExemption& e) {
                        return relatif == QLatin1String(e.Fichier) && texte == e.Litteral;
                    });
                if (exempt) {
                    continue;
                }
                // Each fault is a failure of its own and the scan goes on, so one run lists them
                // all.
                for (const std::string& faute : FautesTypographiques(texte)) {
                    ADD_FAILURE() << relatif.toStdString() << " : « " << faute << " »";
                }
            }
        }
    }
    EXPECT_GT(fichiers, 50);
    // The scan itself, on the faults it is for.
    EXPECT_EQ(Litteraux("a(\"x : y\"); // \"z ; t\"\n\"\\xC2\\xAB u \\xC2\\xBB\""),
              (std::vector<std::string>{"x : y", "\xC2\xAB u \xC2\xBB"}));
}

// The help pages: their text outside the tags, <pre> and class="sortie" (what the command line
// prints, byte for byte), entities read.
TEST(Typographie, LesPagesDAideSuiventLaRegle) {
    // Without the Subdirectories flag, only pages directly in the folder are visited.
    QDirIterator pages(QStringLiteral(":/aide"), {"*.html"});
    int lues = 0;
    while (pages.hasNext()) {
        const QString chemin = pages.next();
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        QString texte = QString::fromUtf8(fichier.readAll());
        // Lets the dot match newlines too, as the blocks removed below can span several lines.
        const auto option = QRegularExpression::DotMatchesEverythingOption;
        // These blocks go with their contents, so they must be removed before the bare tags: once
        // the tags are gone, nothing tells the contents from ordinary text. The lazy match stops
        // at the first closing tag of the same name.
        texte.remove(QRegularExpression("<(pre|style)[^>]*>.*?</\\1>", option));
        texte.remove(QRegularExpression("<(\\w+)[^>]*class=\"sortie\"[^>]*>.*?</\\1>", option));
        texte.remove(QRegularExpression("<[^>]*>"));
        // Entities are read after the tags are removed, or a decoded &lt; could be taken for the
        // start of a tag. The two no-break spaces stay distinct, since only the narrow one is
        // right. &amp; comes last so that "&amp;lt;" ends as the text "&lt;" and not as "<".
        texte.replace("&nbsp;", QChar(0xA0)).replace("&#8239;", QChar(0x202F));
        texte.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        for (const std::string& faute : FautesTypographiques(texte.toStdString())) {
            ADD_FAILURE() << chemin.toStdString() << " : « " << faute << " »";
        }
        ++lues;
    }
    // Guards against a missing resource folder, for which the loop would not run at all.
    EXPECT_GE(lues, 12);
}

// The help window keeps the narrow spaces as it shows a page (Qt's reader would take them for
// blanks and collapse them).
TEST(Typographie, LaFenetreDAideGardeLesEspacesFines) {
    TFenetreAide aide(nullptr, QStringLiteral(":/aide"));
    aide.Affiche(aide.PageContexte(100));
    const QString texte = aide.TextePage();
    // The expected title is spelt in bytes, E2 80 AF being the narrow space, because an ordinary
    // space in its place would look the same on screen.
    EXPECT_TRUE(texte.contains(
        QString::fromUtf8("\xC2\xAB\xE2\x80\xAF\xC3\x89tude de f\xE2\x80\xAF\xC2\xBB")))
        << texte.left(200).toStdString();
}

TEST(Typographie, LesMessagesDuModeleSuiventLaRegle) {
    std::vector<std::string> messages{MessageFormuleTropLongue(), ConseilExponentielle("ex"),
                                      ConseilPuissance("x\xE2\x81\xB4", {2, 1})};
    // The loop goes through the refusals by number, so it relies on consecutive values from 0 and
    // on NomDeFonction being the last. A refusal added after it is not covered until this bound
    // moves; the same holds for Inconnue below.
    for (int r = 0; r <= static_cast<int>(TRefusParametre::NomDeFonction); ++r) {
        messages.push_back(MessageRefus(static_cast<TRefusParametre>(r), 'g'));
    }
    for (int r = 0; r <= static_cast<int>(TRefusFonction::Inconnue); ++r) {
        messages.push_back(MessageRefusFonction(static_cast<TRefusFonction>(r), 'a'));
    }
    // These include a missing equals sign, a name of two letters, a value that is not a number, an
    // empty value and an empty name, to bring out the different error texts.
    for (const char* option : {"a2", "ab=1", "x=1", "e=1", "a=b", "a=", "=2"}) {
        messages.push_back(LitOptionParametre(option).Erreur);
    }
    for (const std::string& message : messages) {
        EXPECT_TRUE(FautesTypographiques(message).empty()) << message;
    }
}

// Every text a widget of the window shows or says, the panel on each of its tabs.
class TypographieFenetre : public FenetreTest {
protected:
    TypographieFenetre() {
        // Answers the message boxes in place of a user: yes to the offer to create parameter a, no
        // to anything else. The formula typed below uses a, so without this answer it would lack
        // its parameter.
        DefinitReponseMessages([](const TMessageAffiche& m) {
            return m.Choix == QString::fromUtf8("Cr\xC3\xA9"
                                                "er le param\xC3\xA8tre a");
        });
    }
    // The answering function outlives a single window, so it is cleared for the tests that follow.
    ~TypographieFenetre() override { DefinitReponseMessages({}); }
    // Gathers the texts of Racine and all its descendants, visible or not. Racine is added by hand
    // because findChildren returns only what lies below it.
    static QStringList Textes(const QWidget& Racine) {
        QStringList textes{Racine.windowTitle()};
        QList<const QWidget*> widgets{&Racine};
        for (const QWidget* w : Racine.findChildren<QWidget*>()) {
            widgets << w;
        }
        for (const QWidget* w : widgets) {
            textes << w->accessibleName() << w->accessibleDescription() << w->toolTip()
                   << w->windowTitle();
            // Menu and toolbar entries are actions, not widgets with a text of their own, so they
            // are read from the widgets that carry them.
            for (const QAction* a : w->actions()) {
                textes << a->text() << a->toolTip();
            }
            if (const auto* l = qobject_cast<const QLabel*>(w)) {
                textes << l->text();
            } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
                textes << e->placeholderText();
            } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
                textes << b->text();
            } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
                textes << g->title();
            } else if (const auto* o = qobject_cast<const QTabWidget*>(w)) {
                for (int i = 0; i < o->count(); ++i) {
                    textes << o->tabText(i);
                }
            } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
                // Reads each choice, not only the current one.
                for (int i = 0; i < c->count(); ++i) {
                    textes << c->itemText(i);
                }
            } else if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
                for (int c = 0; c < t->columnCount(); ++c) {
                    // Qt returns null for a header or a cell that was never given an item, which
                    // is why each is tested before use.
                    if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) {
                        textes << h->text();
                    }
                }
                for (int r = 0; r < t->rowCount(); ++r) {
                    for (int c = 0; c < t->columnCount(); ++c) {
                        if (const QTableWidgetItem* i = t->item(r, c)) {
                            textes << i->text() << i->toolTip();
                        }
                    }
                }
            }
        }
        return textes;
    }
    void Verifie(const QWidget& Racine, const std::string& Ou) {
        for (const QString& texte : Textes(Racine)) {
            for (const std::string& faute : FautesTypographiques(texte.toStdString())) {
                ADD_FAILURE() << Ou << " : « " << faute << " »";
            }
        }
    }
};

TEST_F(TypographieFenetre, ChaqueTexteDeLaFenetreSuitLaRegle) {
    // ABS(x) at 0: the one-sided limits, the texts the study shares with --etude.
    Tape(Fenetre->ZoneFormule().editFonc(), "a*ABS(x)");
    Entree(Fenetre->ZoneFormule().editFonc());
    Fenetre->MontreEtude();
    TDockEtude& dock = *Fenetre->DockEtude();
    const TLigneFonction* g = dock.ListeFonctions().Ajoute();
    // An ASSERT, because the row is dereferenced just below.
    ASSERT_NE(g, nullptr);
    Tape(g->Edit, "RAC(-1-x)");
    Entree(g->Edit);
    Tape(Fenetre->ZoneM().editXm(), "0");
    Entree(Fenetre->ZoneM().editXm());
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    // Makes sure the equation really contains a sign that the rule governs; without it, the scan
    // could pass on a label with nothing to check.
    ASSERT_TRUE(Fenetre->ZoneM().lblEquation()->text().contains(';'));
    // Each tab is selected, brought up to date at once and given its pending events before the
    // scan; otherwise the texts read could be those from before the change.
    for (int onglet = 0; onglet < dock.Onglets->count(); ++onglet) {
        dock.Onglets->setCurrentIndex(onglet);
        dock.ActualiseMaintenant();
        Traite();
        Verifie(*Fenetre, "onglet " + std::to_string(onglet));
    }
    // The dialog is built but never shown: its texts are scanned as its constructor leaves them.
    TDialogueRepere dialogue(*Fenetre->NaloPlan1(), Fenetre.get());
    Verifie(dialogue, "Repère");
    // The coordinates under the pointer.
    for (const std::string& faute :
         FautesTypographiques(Fenetre->NaloPlan1()->TexteCoordonnees({10, 10}).toStdString())) {
        // This text is asked of the plane directly, for the point {10, 10}, so no real pointer
        // movement is needed.
        ADD_FAILURE() << "coordonnées : « " << faute << " »";
    }
    // The messages shown so far (the offer of the parameter).
    ASSERT_FALSE(Messages.empty());
    // The list was just checked not to be empty, which proves that the offer appeared and that
    // this loop has something to examine.
    for (const TMessageAffiche& m : Messages) {
        EXPECT_TRUE(FautesTypographiques(m.Texte.toStdString()).empty()) << m.Texte.toStdString();
    }
}

} // namespace
