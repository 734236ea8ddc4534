// The options as a shell gives them: help, version, the table through the program, the errors
// and their exit statuses, and the hand-over to the window.

#include "Processus.h"

#include "app/ligne/LigneCommande.h"
#include "platform/testing/Typographie.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Calls the command-line entry in the test's own process, not in a child as LanceKormalix does.
// Arguments is taken by value because argv needs writable char pointers; they point into these
// strings, which live until the call returns.
std::optional<int> Execute(std::vector<std::string> Arguments) {
    std::vector<char*> argv;
    for (std::string& argument : Arguments) {
        argv.push_back(argument.data());
    }
    // As for main, argv ends with a null pointer that argc does not count: {"kormalix"} gives argc
    // 1 and two entries.
    argv.push_back(nullptr);
    return ExecuteLigneDeCommande(static_cast<int>(Arguments.size()), argv.data());
}

// A nullopt result is the hand-over: no exit status was decided, so the caller goes on to the
// window. A number would mean that the command line did the work or refused it.
TEST(LigneCommande, SansOptionDuProgrammeOuvreLaFenetre) {
    EXPECT_EQ(Execute({"kormalix"}), std::nullopt);
    // Qt's own options are left to the window's application object.
    EXPECT_EQ(Execute({"kormalix", "-style", "fusion"}), std::nullopt);
    // Mixes the forms to be let through: value in the next argument, value after "=", flag without
    // value, and two dashes instead of one. Taking a value such as "100x100" for an argument of
    // the program would give a status here instead of nullopt.
    EXPECT_EQ(Execute({"kormalix", "-platform", "offscreen", "-style=fusion", "-reverse",
                       "-qwindowgeometry", "100x100+10+10", "-stylesheet", "a.qss", "-geometry",
                       "100x100", "-display", ":0", "--qwindowtitle", "titre", "-widgetcount"}),
              std::nullopt);
    // Their values are not options.
    EXPECT_EQ(Execute({"kormalix", "-qwindowtitle", "-bidon"}), std::nullopt);
    // The setter in QGuiApplication is static, so the name can be checked with no application
    // object made in this test.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString(IdentifiantBureau));
}

// A formula longer than the engine reads is refused in every mode, never cut to another one
// ("1+1+...+1" of 301 characters: its first 255 would give 128).
TEST(LigneCommande, UneFormuleDePlusDe255CaracteresEstRefusee) {
    // Each "+1" adds two characters and one to the value: 1 + 2×150 = 301 characters here, and 1 +
    // 2×127 = 255 below, the longest length accepted, whose value is 1 + 127 = 128.
    const QString longue = "1" + QString("+1").repeated(150);
    const QString juste = "1" + QString("+1").repeated(127); // 255 characters
    // The bytes E2 80 AF are U+202F, the narrow no-break space that French puts before a colon.
    // The comparison is exact, so an ordinary space there fails.
    const QString message = QString::fromUtf8(
        "kormalix\xE2\x80\xAF: Formule trop longue\xE2\x80\xAF: elle d\xC3\xA9passe 255 "
        "caract\xC3\xA8res.\n");
    QTemporaryDir dossier;
    const QString image = dossier.filePath("f.png");
    // Goes through every place where a formula enters: the table, the study, its second function,
    // the picture and its second function. In the third case f is short and only g is too long.
    for (const QStringList& arguments :
         {QStringList{"--tableau", longue, "--de", "0", "--a", "0", "--pas", "1"},
          QStringList{"--etude", longue}, QStringList{"--etude", "x", "--g", longue},
          QStringList{"--image", image, "--formule", longue},
          QStringList{"--image", image, "--g", longue}}) {
        const TResultatProcessus r = LanceKormalix(arguments);
        // A refused formula gives 2, where a wrong argument gives 1. The context is cut to 40
        // characters so that a failure does not print the whole 301-character formula.
        EXPECT_EQ(r.Code, 2) << arguments.join(' ').left(40).toStdString();
        EXPECT_EQ(r.Erreurs, message);
        EXPECT_EQ(r.Sortie, "");
        // The refusal must come before the picture is created. The directory is new, so a file
        // found there was written by one of these runs.
        EXPECT_FALSE(QFile::exists(image));
    }
    // The limit seen from its other side: 255 characters pass, and 128 shows that the whole
    // formula was read. With both bounds at 0 the table has a single row.
    const TResultatProcessus r =
        LanceKormalix({"--tableau", juste, "--de", "0", "--a", "0", "--pas", "1"});
    EXPECT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    EXPECT_EQ(r.Sortie, "x\tf(x)\n0\t128\n");
}

TEST(LigneCommande, AideEtVersionSurLaSortieStandard) {
    const TResultatProcessus aide = LanceKormalix({"--help"});
    EXPECT_EQ(aide.Code, 0);
    EXPECT_TRUE(aide.Sortie.startsWith("Utilisation\xE2\x80\xAF: kormalix"))
        << aide.Sortie.toStdString();
    // The space added after each name makes the match a whole word: without it "--de" would be
    // found inside "--derivee" even if its own entry had gone.
    for (const char* option :
         {"--image", "--formule", "--xm", "--tangente", "--taille", "--tableau", "--de", "--a",
          "--pas", "--derivee", "--etude", "--latex", "--version"}) {
        EXPECT_TRUE(aide.Sortie.contains(QString(option) + ' ')) << option;
    }
    EXPECT_EQ(aide.Erreurs, "");
    // The short form must give the very same text, so the checks above hold for both.
    EXPECT_EQ(LanceKormalix({"-h"}).Sortie, aide.Sortie);

    const TResultatProcessus version = LanceKormalix({"--version"});
    EXPECT_EQ(version.Code, 0);
    // The whole text is compared, with only the version number taken from a macro, so a changed
    // word or line break fails here.
    EXPECT_EQ(
        version.Sortie,
        QString("kormalix ") + KORMALIX_VERSION_ATTENDUE +
            QString::fromUtf8(
                "\nCopyright \xC2\xA9 2026 les auteurs de Kormalix\n"
                "Licence GPLv3+\xE2\x80\xAF: GNU GPL version 3 ou ult\xC3\xA9rieure "
                "<https://gnu.org/licenses/gpl.html>\n"
                "Ce programme est un logiciel libre\xE2\x80\xAF: vous pouvez le modifier et le "
                "redistribuer.\n"
                "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n"));
    EXPECT_EQ(version.Erreurs, "");
}

// Text encoded twice (UTF-8 bytes read as Latin-1 or Windows-1252, then written again as UTF-8)
// is still valid UTF-8: "\xC3\xA9" (é) becomes "\xC3\x83\xC2\xA9" (Ã©), "\xC2\xAB" («) "Â«",
// "\xE2\x80\xA6" (…) "â€¦". It shows as Â or Ã, the lead bytes of every accented letter and
// French quote, or â before a continuation byte, followed by a character from U+0080 to U+00BF
// (or by €, Windows-1252's 0x80); French text never has these pairs.
bool EncodeDeuxFois(const QString& Texte, QString& Extrait) {
    // Looks at neighbouring pairs. The bound i + 1 < size leaves out the last character, which has
    // no successor, and makes an empty or one-character text give false.
    for (qsizetype i = 0; i + 1 < Texte.size(); ++i) {
        const char16_t c = Texte[i].unicode();
        const char16_t suivant = Texte[i + 1].unicode();
        const bool suite = (suivant >= 0x80 && suivant <= 0xBF) || suivant == 0x20AC;
        // Works on decoded characters, not bytes. An é encoded twice decodes to 0xC3 then 0xA9 and
        // matches; a correct é is the single character 0xE9 and does not.
        if ((c == 0xC2 || c == 0xC3 || c == 0xE2) && suite) {
            // Keeps up to 20 characters starting 10 before the pair, to show where the fault is.
            // The max stops the start from going below 0 for a pair near the beginning. Extrait is
            // left untouched when nothing is found.
            Extrait = Texte.mid(std::max<qsizetype>(0, i - 10), 20);
            return true;
        }
    }
    return false;
}

// Works on the raw bytes, through a file: LanceKormalix decodes Sortie with fromUtf8, which
// replaces invalid sequences and would hide them from the check.
TEST(LigneCommande, LAideEstDeLUtf8EncodeUneSeuleFois) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("aide.txt");
    ASSERT_EQ(LanceKormalix({"--help"}, "C.UTF-8", fichier).Code, 0);
    QFile lu(fichier);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    const QByteArray octets = lu.readAll();
    // Stateless makes a sequence cut short at the end of the data an error, instead of keeping it
    // for a following call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object and the conversion to QString does the work, so hasError()
    // means something only after this line.
    const QString aide = utf8.decode(octets);
    ASSERT_FALSE(utf8.hasError()) << "--help n'est pas de l'UTF-8";
    QString extrait;
    EXPECT_FALSE(EncodeDeuxFois(aide, extrait)) << extrait.toStdString();
    // The literals are cut in two where a letter from a to f follows an escape: \x takes as many
    // hexadecimal digits as it finds, so "\xA9e" would be read as one number.
    for (const char* mot : {"trac\xC3\xA9"
                            "e avec f",
                            "Param\xC3\xA8tre des formules", "r\xC3\xA9p\xC3\xA9table",
                            "fen\xC3\xAAtre", "\xC2\xAB\xE2\x80\xAF-\xE2\x80\xAF\xC2\xBB"}) {
        EXPECT_TRUE(aide.contains(QString::fromUtf8(mot))) << mot;
    }
    // The detector itself, on the fault it is for and on French text that must pass.
    EXPECT_TRUE(EncodeDeuxFois(QString::fromUtf8("trac\xC3\x83\xC2\xA9"
                                                 "e"),
                               extrait));
    // Decodes to Â then «, that is 0xC2 followed by 0xAB, the pair left by a French quote encoded
    // twice.
    EXPECT_TRUE(EncodeDeuxFois(QString::fromUtf8("\xC3\x82\xC2\xAB guillemets"), extrait));
    // Decodes to â, € and ¦. Here the second character is U+20AC, outside the 0x80 to 0xBF range,
    // so this exercises the separate test for the euro sign.
    EXPECT_TRUE(EncodeDeuxFois(QString::fromUtf8("points \xC3\xA2\xE2\x82\xAC\xC2\xA6"), extrait));
    // « and the no-break space after it are 0xAB and 0xA0: the second lies in the continuation
    // range, but the first is none of the three lead characters, so correct text passes.
    EXPECT_FALSE(EncodeDeuxFois(QString::fromUtf8("\xC2\xAB\xC2\xA0\xC3\xA9t\xC3\xA9\xC2\xA0"
                                                  "\xC2\xBB, d\xC3\xA9"
                                                  "j\xC3\xA0, \xC3\xA0 \xC3\xA9t\xC3\xA9"),
                                extrait));
}

// The locale changes what is printed, not what is accepted: the step is typed "0.5" in both runs,
// and the French one prints "0,5".
TEST(LigneCommande, TableauAvecLeSeparateurRegional) {
    const QStringList arguments{"--tableau", "ln(x)", "--de", "0",        "--a",
                                "1",         "--pas", "0.5",  "--derivee"};
    const TResultatProcessus francais = LanceKormalix(arguments, "fr_FR.UTF-8");
    EXPECT_EQ(francais.Code, 0) << francais.Erreurs.toStdString();
    // ln and its derivative 1/x have no value at 0, yet that row is printed with a word in each
    // column and the run still ends with 0. At 0.5 the derivative is 1/0.5 = 2, at 1 it is 1.
    EXPECT_EQ(francais.Sortie, QString::fromUtf8("x\tf(x)\tf'(x)\n0\tind\xC3\xA9"
                                                 "fini\tind\xC3\xA9"
                                                 "fini\n0,5\t-0,693147\t2\n1\t0\t1\n"));
    // Without a locale argument LanceKormalix uses C.UTF-8, where the decimal separator is the
    // point.
    const TResultatProcessus neutre = LanceKormalix(arguments);
    EXPECT_TRUE(neutre.Sortie.contains("0.5\t-0.693147\t2\n")) << neutre.Sortie.toStdString();
}

TEST(LigneCommande, ArgumentsIncorrectsDonnentLeCode1EtUnMessageFrancais) {
    // Everything a table needs except --pas. The first case uses it as it is; most of the
    // following ones add a step and one fault.
    const QStringList tableau{"--tableau", "X", "--de", "0", "--a", "1"};
    struct TCas {
        QStringList Arguments;
        const char* Message;
    };
    // Each message is a fragment that must appear in standard error, enough to tell the faults
    // apart. A step of 0 and a step of 1E-400, which is below the smallest positive double, are
    // both refused but with different messages.
    const std::vector<TCas> cas{
        {tableau, "--tableau demande --pas"},
        {tableau + QStringList{"--pas", "0"}, "strictement positif"},
        {tableau + QStringList{"--pas", "-0.1"}, "strictement positif"},
        {tableau + QStringList{"--pas", "0,,5"}, "nombre incorrect pour --pas"},
        {tableau + QStringList{"--pas", "1E-400"}, "le pas est trop petit"},
        {{"--tableau", "X", "--de", "abc", "--a", "1", "--pas", "1"}, "nombre incorrect pour --de"},
        {tableau + QStringList{"--pas"}, "valeur manquante apr\xC3\xA8s"},
        {tableau + QStringList{"--pas", "1", "--bidon"}, "option inconnue"},
        {tableau + QStringList{"--pas", "1", "--derivee=oui"}, "ne prend pas de valeur"},
        {tableau + QStringList{"--pas", "1", "--tangente"}, "ne s'emploie qu'avec --image"},
        {tableau + QStringList{"--pas", "1", "en trop"}, "argument inattendu"},
        {{"--image", "a.png", "--tableau", "X"}, "ne se combinent pas"},
        {{"--derivee"}, "demandent --image, --fiche, --tableau, --etude ou --enregistre"},
        {{"--image", "a.png", "--pas", "1"}, "ne s'emploie qu'avec --tableau"},
        {{"--image", "a.png", "--xm", "abc"}, "nombre incorrect pour --xm"},
        // A comma reads as the point only between two digits; no trailing blank.
        {{"--image", "a.png", "--xm", "-4,"}, "nombre incorrect pour --xm"},
        {{"--image", "a.png", "--xm", ",5"}, "nombre incorrect pour --xm"},
        {{"--image", "a.png", "--xm", "-4.5 "}, "nombre incorrect pour --xm"},
        {{"--image", "a.png", "--xm", QString(300, ' ') + "1"}, "nombre incorrect pour --xm"},
        {{"--image", "a.png", "--taille", "450"}, "taille incorrecte"},
        {{"--image", "a.png", "--taille", "0x360"}, "taille incorrecte"},
        {{"--image", "a.png", "--taille", "99999x10"}, "taille incorrecte"},
        {{"--image", ""}, "nom de fichier"},
        {{"--image", "a.gif"}, "format d'image inconnu"},
        {{"--image", "a.png.txt"}, "format d'image inconnu"},
        // Mistyped options no longer open the window.
        {{"--imgae", "x.png"}, "option inconnue \xC2\xAB\xE2\x80\xAFimgae\xE2\x80\xAF\xC2\xBB"},
        {{"-style", "fusion", "--tablo", "X"},
         "option inconnue \xC2\xAB\xE2\x80\xAFtablo\xE2\x80\xAF\xC2\xBB"},
    };
    // The same contract for every fault: status 1, nothing on standard output that a script could
    // take for a result, and a message opening with the program's name.
    for (const TCas& c : cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        const std::string contexte = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(r.Code, 1) << contexte;
        EXPECT_EQ(r.Sortie, "") << contexte;
        EXPECT_TRUE(r.Erreurs.startsWith("kormalix\xE2\x80\xAF: ")) << contexte;
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Message)))
            << contexte << " : " << r.Erreurs.toStdString();
    }
}

// An unknown option has a second line pointing to --help. The comparison is exact, so it also
// fixes the line breaks and the order of the two sentences.
TEST(LigneCommande, OptionInconnueRenvoieALAide) {
    const TResultatProcessus r = LanceKormalix({"--image", "a.png", "--bidon"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Erreurs,
              QString::fromUtf8(
                  "kormalix\xE2\x80\xAF: option inconnue \xC2\xAB\xE2\x80\xAF"
                  "bidon\xE2\x80\xAF\xC2\xBB\n"
                  "Essayez \xC2\xAB\xE2\x80\xAFkormalix --help\xE2\x80\xAF\xC2\xBB pour plus "
                  "d'informations.\n"));
}

// The default locale prints points, so reading "0,5" does not depend on the locale. "-0,5" must
// also be taken as the value of --de although it starts with a dash.
TEST(LigneCommande, UneVirguleEntreDeuxChiffresEstLePointDecimal) {
    const TResultatProcessus virgule =
        LanceKormalix({"--tableau", "X", "--de", "-0,5", "--a", "0,5", "--pas", "0,25"});
    EXPECT_EQ(virgule.Code, 0) << virgule.Erreurs.toStdString();
    // From -0.5 to 0.5 by 0.25 gives five rows, the upper bound included.
    EXPECT_EQ(virgule.Sortie, "x\tf(x)\n-0.5\t-0.5\n-0.25\t-0.25\n0\t0\n0.25\t0.25\n0.5\t0.5\n");
    EXPECT_EQ(
        LanceKormalix({"--tableau", "X", "--de", "-0.5", "--a", "0.5", "--pas", "0.25"}).Sortie,
        virgule.Sortie);
    QTemporaryDir dossier;
    // With no --formule the program draws its own starting function. The tangent agrees with the
    // point: 1.8 × -4.5 + 12.05 = 3.95, the value given for f(xM).
    const TResultatProcessus xm = LanceKormalix(
        {"--image", dossier.filePath("m.png"), "--xm", "-4,5", "--tangente"}, "fr_FR.UTF-8");
    EXPECT_EQ(xm.Code, 0) << xm.Erreurs.toStdString();
    EXPECT_EQ(xm.Sortie, "f(xM)= 3,95\nf'(xM)= 1,8\nT : y = 1,8x + 12,05\n");
}

// Drives QProcess directly, since LanceKormalix waits for the end and gives control back only
// then, while this table would have about 1E15 rows.
TEST(LigneCommande, UnTableauSansLimiteSArreteProprementAuCtrlC) {
    QProcess processus;
    processus.start(KORMALIX_PROGRAMME,
                    {"--tableau", "X", "--de", "0", "--a", "1E15", "--pas", "1", "--derivee"});
    ASSERT_TRUE(processus.waitForStarted());
    QByteArray sortie;
    // Reads as the rows come. The wait gives false after ten seconds without data or when the
    // program ends; the loop then stops and the assertion after it reports the shortage.
    while (sortie.count('\n') < 200000 && processus.waitForReadyRead(10000)) {
        sortie += processus.readAllStandardOutput();
    }
    ASSERT_GE(sortie.count('\n'), 200000); // far past the old cap of 100 000 rows
    ::kill(static_cast<pid_t>(processus.processId()), SIGINT);
    // The signal must end the program within ten seconds, although nearly all of the table is
    // still to be written.
    ASSERT_TRUE(processus.waitForFinished(10000));
    // Collects the rows written between the last read and the end; without them the text would
    // stop at an arbitrary byte and the check of the last row would fail.
    sortie += processus.readAllStandardOutput();
    EXPECT_EQ(processus.exitStatus(), QProcess::NormalExit);
    // 130 is 128 + 2, the status shells give for SIGINT. With NormalExit above, it means the
    // program caught the signal and returned by itself; a process killed by it would be reported
    // as CrashExit.
    EXPECT_EQ(processus.exitCode(), 130);
    EXPECT_EQ(processus.readAllStandardError(), "kormalix\xE2\x80\xAF: tableau interrompu.\n");
    // Whole rows only: x, f(x) and f'(x), the last one ended.
    ASSERT_TRUE(sortie.endsWith('\n'));
    // The final newline is dropped before splitting, otherwise the list would end with an empty
    // line that has no tabs.
    const QList<QByteArray> lignes = sortie.left(sortie.size() - 1).split('\n');
    // Starts at 1 to skip the header. With a step of 1 from 0, line i must hold x = i - 1, so a
    // row lost, doubled or out of order is found as well as a cut one.
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        ASSERT_EQ(lignes[i].count('\t'), 2) << i << " : " << lignes[i].toStdString();
        ASSERT_TRUE(lignes[i].startsWith(QByteArray::number(i - 1) + '\t')) << i;
    }
}

// The arguments are all well formed and only the formula is wrong, which is why the status is 2
// and not 1.
TEST(LigneCommande, FormuleQuiNeSeCompilePasDonneLeCode2) {
    const TResultatProcessus r =
        LanceKormalix({"--tableau", "2)+3", "--de", "0", "--a", "1", "--pas", "1"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs,
              QString::fromUtf8("kormalix\xE2\x80\xAF: Erreur de parenth\xC3\xA8ses.\n"));
}

// On Linux /dev/full opens normally and then refuses every write as if the disk were full, so the
// error shows only if the program checks its writes.
TEST(LigneCommande, SortieImpossibleAEcrireEstUneErreur) {
    // The picture has an ordinary path; what must fail for --image is its standard output.
    const QString image = QDir::temp().filePath("kormalix-sortie-pleine.png");
    for (const QStringList& arguments :
         {QStringList{"--tableau", "X", "--de", "0", "--a", "10", "--pas", "1"},
          QStringList{"--help"}, QStringList{"--version"}, QStringList{"--image", image}}) {
        const TResultatProcessus r = LanceKormalix(arguments, "C.UTF-8", "/dev/full");
        EXPECT_EQ(r.Code, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.startsWith("kormalix\xE2\x80\xAF: "))
            << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.contains("impossible")) << r.Erreurs.toStdString();
    }
    // The picture may have been written before the failure, and nothing empties this shared
    // directory the way QTemporaryDir does its own.
    QFile::remove(image);
}

} // namespace

namespace {

// French typography in what the user reads of the command line: --help, --version and every
// message on standard error (a narrow no-break space before ; : ! ? and inside « »); the
// standard output of --etude, --tableau and --image, read by scripts, keeps its spaces.
TEST(LigneCommande, LAideEtLesMessagesSuiventLaTypographieFrancaise) {
    QTemporaryDir dossier;
    // One command for each kind of message, from arguments and formulas to files and bounds. In
    // the case starting at 1E17, neighbouring doubles are 16 apart, so adding a step of 1 gives
    // the same number again and the table could not advance.
    const QList<QStringList> erreurs{
        {"--imgae", "x.png"},
        {"--image"},
        {"--image", "a.gif"},
        {"--image", "a.png", "--xm", "abc"},
        {"--image", "a.png", "--taille", "0x1"},
        {"--image", "a.png", "--formule", "2+"},
        {"--image", "a.png", "--xmin", "3", "--xmax", "1"},
        {"--image", "a.png", "--fonction", "f=x"},
        {"--image", "a.png", "--fonction", "gx"},
        {"--image", dossier.path()},
        {"--image", "/dossier/absent/a.png"},
        {"--tableau", "x", "--de", "1", "--a", "0", "--pas", "1"},
        {"--tableau", "x", "--de", "0"},
        {"--tableau", "x", "--de", "1E17", "--a", "100000000000000100", "--pas", "1"},
        {"--etude", "x+"},
        {"--etude", "x", "--de", "2", "--a", "1"},
        {"--etude", "x", "--latex", "--g", "x"},
        {"--param", "f=2", "--tableau", "x", "--de", "0", "--a", "1", "--pas", "1"},
        {"--param", "ab=2", "--tableau", "x", "--de", "0", "--a", "1", "--pas", "1"},
        {"--tableau", "x", "--derivee", "--pas"},
        {"argument"},
    };
    for (const QStringList& arguments : erreurs) {
        const TResultatProcessus r = LanceKormalix(arguments);
        // The list mixes wrong arguments and wrong formulas, whose statuses differ, so only a
        // non-zero status is asked for.
        EXPECT_NE(r.Code, 0) << arguments.join(' ').toStdString();
        EXPECT_FALSE(r.Erreurs.isEmpty()) << arguments.join(' ').toStdString();
        // Each fault is reported separately and the loop goes on, so one run shows all those of a
        // message.
        for (const std::string& faute : FautesTypographiques(r.Erreurs.toStdString())) {
            ADD_FAILURE() << arguments.join(' ').toStdString() << " : « " << faute << " »";
        }
    }
    // These two succeed and write to standard output, so that is the stream checked here.
    for (const char* option : {"--help", "--version"}) {
        const TResultatProcessus r = LanceKormalix({option});
        for (const std::string& faute : FautesTypographiques(r.Sortie.toStdString())) {
            ADD_FAILURE() << option << " : « " << faute << " »";
        }
    }
    // What scripts read stays as it was.
    const TResultatProcessus image = LanceKormalix(
        {"--image", dossier.filePath("t.png"), "--formule", "ABS(x)", "--xm", "0", "--tangente"});
    // |x| has slope -1 on the left of 0 and 1 on the right. The semicolon here has an ordinary
    // space before it, which the typography check would not want but a script may rely on.
    EXPECT_EQ(image.Sortie, QString::fromUtf8("f(xM)= 0\nf'(xM)= non d\xC3\xA9rivable "
                                              "(\xC3\xA0 gauche -1 ; \xC3\xA0 droite 1)\n"));
    const TResultatProcessus tangente =
        LanceKormalix({"--image", dossier.filePath("t.png"), "--xm", "-4", "--tangente"});
    EXPECT_TRUE(tangente.Sortie.endsWith("T : y = 1.6x + 11.2\n"));
    const TResultatProcessus etude =
        LanceKormalix({"--etude", "x^2", "--g", "x+2", "--de", "-3", "--a", "3"});
    // x² - (x + 2) = (x + 1)(x - 2) is positive outside [-1 ; 2], which leaves these two pieces of
    // [-3 ; 3].
    EXPECT_TRUE(etude.Sortie.contains(QString::fromUtf8("sur [-3 ; -1[ \xE2\x88\xAA ]2 ; 3]")));
}

} // namespace
