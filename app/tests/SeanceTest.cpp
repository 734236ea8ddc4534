// Session files: the model → file → model round trip, the text a person reads, and every way a
// file can be refused (each leaving no session), read from text and from the disk.
#include "app/seance/FichierSeance.h"

#include "systeme/Ecriture.h"
#include "systeme/tests/Posix.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/testing/DisquePlein.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include <sys/stat.h>

namespace {

// Every part of a session away from the first start's.
TSeance Pleine() {
    TSeance s;
    // The accented letters, quotes, backslash and tab force the writer through both UTF-8 and JSON
    // escaping. Calling front() relies on a new session already holding one function.
    s.Fonctions.front().Saisie = "ax\xC2\xB2+bx+c \"cit\xC3\xA9\" \\ \t";
    s.Fonctions.push_back({'g', "x+2", {0x12, 0x34, 0x56}, TTrait::TiretPoint, false});
    // The parenthesis is left open on purpose: a formula that does not compile must still be
    // saved, reopened and compared like the others.
    s.Fonctions.push_back({'p', "sin(x", CouleurParDefaut('p'), TraitParDefaut('p'), true});
    // 0.1 + 0.2 is not the double nearest to 0.3: it needs seventeen digits (0.30000000000000004),
    // so a writer that rounds shows up here. C leaves its bounds and step to their defaults. B's
    // bounds, -5 and 5, are what the refusal cases below play on.
    s.Parametres = {{'A', 0.1 + 0.2, -1E-300, 3, 0.125}, {'B', -1, -5, 5, 0.1}, {'C', 2}};
    s.Xm = -1.0 / 3;
    s.FonctionM = 'g';
    s.Tangente = true;
    s.Repere.Repere = TModeRepere::Quelconque;
    s.Repere.Xmin = -3.5;
    // 1E15 is still a plain JSON number, and it sets the limit that the reversed-bounds case
    // passes with an xmin of 1E16.
    s.Repere.Xmax = 1E15;
    // Zero is a legal graduation step, unlike a parameter's step, for which the reader refuses
    // zero.
    s.Repere.PasGraduY = 0;
    s.Repere.Grille = TGrilleRepere::Point;
    s.Repere.Axes = TAxesRepere::Y;
    // A new session leaves this unset and the file then says null, so filling it here covers the
    // other form.
    s.RepereConfirme = RepereDeDepart();
    s.Classe = true;
    // The studied and compared letters must name functions of the list above: g and p were both
    // added to it.
    s.Etudiee = 'g';
    s.CompareeA = 'g';
    s.CompareeB = 'p';
    s.Panneau = {true, TOngletEtude::Tableaux, TIntervalleEtude{-2, 7.5}, 1.0 / 1024};
    return s;
}

TEST(FichierSeance, UneSeanceEcritePuisRelueEstLaMeme) {
    // The study's interval: ℝ (a new session's), finite, a half-line, the frame's.
    TSeance demiDroite = Pleine(), duRepere = Pleine();
    // A half-line mixes a finite bound with an infinite one, which has to travel as text since
    // JSON has no number for it.
    demiDroite.Panneau.Intervalle = TIntervalleEtude{0, std::numeric_limits<double>::infinity()};
    duRepere.Panneau.Intervalle = std::nullopt;
    for (const TSeance& seance : {TSeance{}, Pleine(), demiDroite, duRepere}) {
        const std::string texte = TexteSeance(seance);
        // rfind with position 0 can match only at the very start, so this is a prefix test that
        // does not search the rest of the text. It also fixes the spacing and the order of the two
        // header keys.
        EXPECT_EQ(texte.rfind("{\"format\": \"kormalix-seance\", \"version\": 1,", 0), 0u) << texte;
        // The second argument is the file name that error messages quote; nothing is read from the
        // disk here.
        const TLectureSeance lue = LitTexteSeance(texte, "a.kormalix");
        ASSERT_TRUE(lue.Seance) << lue.Erreur.toStdString() << "\n" << texte;
        EXPECT_EQ(*lue.Seance, seance) << texte;
        // And through the model that a window holds.
        TModele modele;
        ASSERT_TRUE(modele.PrendSeance(*lue.Seance));
        // Comparing texts after a pass through the model shows that the model dropped or reordered
        // nothing that a file records, the formula that fails to compile included.
        EXPECT_EQ(TexteSeance(SeanceDe(modele)), texte);
    }
}

TEST(FichierSeance, LeTexteSeLitCommeLeDecritLaDocumentation) {
    // Qt's own parser reads the text here, not LitTexteSeance: a key misspelt in the same way by
    // the writer and the reader would survive a round trip, but not this test.
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(TexteSeance(Pleine()))).object();
    // Index 1 is g because functions are written in the session's order, after the one a new
    // session starts with.
    const QJsonObject g = o["fonctions"].toArray()[1].toObject();
    EXPECT_EQ(g["nom"], "g");
    // The bytes 0x12, 0x34 and 0x56 become two hexadecimal digits each, in that order.
    EXPECT_EQ(g["couleur"], "#123456");
    EXPECT_EQ(g["trait"], "tiret-point");
    EXPECT_EQ(g["affichee"], false);
    // The model holds this parameter as 'A', while the file shows the lower-case letter that a
    // person types.
    EXPECT_EQ(o["parametres"].toArray()[0].toObject()["nom"], "a");
    EXPECT_EQ(o["repere"].toObject()["mode"], QString::fromUtf8("fen\xC3\xAAtre quelconque"));
    EXPECT_EQ(o["repere"].toObject()["grille"], "points");
    EXPECT_EQ(o["repere"].toObject()["axes"], "axe des y");
    EXPECT_EQ(o["repere"].toObject()["graduationY"], 0);
    EXPECT_TRUE(o["repere"].toObject()["xmax"].isDouble());
    EXPECT_EQ(o["pointM"].toObject()["fonction"], "g");
    EXPECT_EQ(o["etude"].toObject()["onglet"], "signes et variations");
    // The order matters: CompareeA comes first, then CompareeB.
    EXPECT_EQ(o["etude"].toObject()["comparees"], QJsonArray({"g", "p"}));
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(TexteSeance(TSeance{})))
                    .object()["repereConfirme"]
                    .isNull());
    // Infinities, which JSON lacks, are texts; every finite double reads back to its bits.
    EXPECT_EQ(NombreJson(std::numeric_limits<double>::infinity()), "+inf");
    EXPECT_EQ(NombreJson(-std::numeric_limits<double>::infinity()), "-inf");
    // The values cover a sum needing seventeen digits, two numbers below the smallest normal
    // double (4.9E-324 is the smallest positive one), the most negative finite double and a whole
    // number. The comparison is exact, with no tolerance.
    for (const double v : {0.1 + 0.2, 1E-308, 4.9E-324, -1.7976931348623157E308, 20.0}) {
        EXPECT_EQ(std::strtod(NombreJson(v).c_str(), nullptr), v) << NombreJson(v);
    }
}

// Only the first occurrence is replaced. If the text to replace is absent, the test fails and the
// text comes back unchanged, so a case cannot pass for lack of its alteration.
std::string Remplace(std::string texte, const std::string& ancien, const std::string& nouveau) {
    const std::size_t i = texte.find(ancien);
    EXPECT_NE(i, std::string::npos) << ancien;
    return i == std::string::npos ? texte : texte.replace(i, ancien.size(), nouveau);
}

// The example of the documentation is a session that opens, as it says.
TEST(FichierSeance, LExempleDeLaDocumentationSOuvre) {
    QFile doc(KORMALIX_DOC_SEANCE);
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(doc.readAll());
    // The first json block of the page is the one tested. The 8 added below is the length of the
    // opening fence with its newline (3 + 4 + 1), so the search for the closing fence starts
    // inside the block.
    const qsizetype debut = texte.indexOf("```json\n");
    const qsizetype fin = texte.indexOf("```", debut + 8);
    ASSERT_GE(debut, 0);
    ASSERT_GT(fin, debut);
    const TLectureSeance lue =
        LitTexteSeance(texte.mid(debut + 8, fin - debut - 8).toStdString(), "exemple.kormalix");
    ASSERT_TRUE(lue.Seance) << lue.Erreur.toStdString();
    const TSeance& s = *lue.Seance;
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(s.Fonctions.size(), 2u);
    EXPECT_EQ(s.Fonctions[0].Saisie, "ax\xC2\xB2+bx+c");
    EXPECT_EQ(s.Parametres, (std::vector<TParametre>{{'A', 0.5}, {'B', -1}, {'C', -2}}));
    EXPECT_EQ(s.Xm, 1.5);
    EXPECT_TRUE(s.Tangente);
    EXPECT_EQ(s.Repere.Grille, TGrilleRepere::Point);
    EXPECT_EQ(s.Panneau.Intervalle, (TIntervalleEtude{-3, 6}));
    EXPECT_EQ(s.Panneau.Onglet, TOngletEtude::Tableaux);
}

// A valid session file's JSON, changed by Change.
std::string Modifie(const std::function<void(QJsonObject&)>& Change) {
    // Starting from a session known to be valid leaves Change as the only reason for a refusal.
    // QJsonObject keeps its keys sorted, so the text produced no longer has the writer's key
    // order, and the reader has to cope with that.
    QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(TexteSeance(Pleine()))).object();
    Change(o);
    return QJsonDocument(o).toJson().toStdString();
}

// Sets Cle of the object at Chemin ("repere", "fonctions/1") to Valeur (nothing: removed).
std::function<void(QJsonObject&)> Pose(const QString& Chemin, const QString& Cle,
                                       std::optional<QJsonValue> Valeur) {
    // Captured by copy: the returned function runs after Pose has ended, when references to its
    // arguments would dangle.
    return [=](QJsonObject& racine) {
        // An empty path gives no parts, so the key is set on the root itself; "fonctions/1" gives
        // two, a key and then an index.
        const QStringList parties = Chemin.split('/', Qt::SkipEmptyParts);
        // A std::function, so that the lambda can call itself by name. Qt's JSON containers are
        // values: toObject and toArray give copies, so each level changes its copy and then stores
        // it back through ref. Without that last assignment the change would be lost on the way
        // up.
        const std::function<void(QJsonValueRef, int)> descend = [&](QJsonValueRef ref, int i) {
            if (i == parties.size()) {
                QJsonObject o = ref.toObject();
                // insert returns an iterator and remove returns nothing, so the cast gives both
                // branches the same type.
                Valeur ? (void)o.insert(Cle, *Valeur) : o.remove(Cle);
                ref = o;
                return;
            }
            if (ref.isArray()) {
                QJsonArray a = ref.toArray();
                // Path indexes count from 0 while the reader's messages count from 1:
                // "fonctions/1" is reported as "fonctions[2]".
                descend(a[parties[i].toInt()], i + 1);
                ref = a;
            } else {
                QJsonObject o = ref.toObject();
                // On a non-const object, operator[] inserts a missing key, so a misspelt path adds
                // a key instead of failing at this point.
                descend(o[parties[i]], i + 1);
                ref = o;
            }
        };
        // descend needs a QJsonValueRef, which can only designate an element inside a container.
        // The root has no container, so it is wrapped in a one-element array and taken out again
        // afterwards.
        QJsonValue tout = racine;
        QJsonArray enveloppe{tout};
        descend(enveloppe[0], 0);
        racine = enveloppe[0].toObject();
    };
}

TEST(FichierSeance, UnFichierRefuseDitPourquoiEtNeDonneAucuneSeance) {
    const std::string valide = TexteSeance(Pleine());
    // The literals are cut after some escapes because \x swallows every hexadecimal digit that
    // follows: \xAF directly before the "a" of "a.kormalix" would be read as a single, longer
    // escape.
    const QString pas = QString::fromUtf8("\xC2\xAB\xE2\x80\xAF"
                                          "a.kormalix\xE2\x80\xAF\xC2\xBB n'est pas une s\xC3\xA9"
                                          "ance Kormalix\xE2\x80\xAF: ");
    struct TCas {
        const char* Quoi;
        std::string Texte;
        QString Message; // the beginning, or the whole message
    };
    // The cases go from text that is not JSON, through the format mark and version, to keys,
    // types, ranges and finally links between parts, such as a name used twice or M on a missing
    // function. Ranges are judged against Pleine: the second parameter lies between -5 and 5, so 9
    // is refused. The invalid UTF-8 case edits the raw text, since a QJsonDocument would not write
    // out a lone \xE9 byte.
    const TCas cas[] = {
        {"pas du JSON", "xx", pas + "JSON incorrect au caract\xC3\xA8re "},
        {"tronqu\xC3\xA9", valide.substr(0, valide.size() / 2), pas + "JSON incorrect"},
        {"vide", "", pas + "JSON incorrect"},
        {"une liste", "[1, 2]", pas + "il n'a pas la marque"},
        {"un autre format", Modifie(Pose("", "format", QJsonValue("kormalix-reglages"))),
         pas + "il n'a pas la marque \"format\": \"kormalix-seance\"."},
        {"une version plus r\xC3\xA9"
         "cente",
         Modifie(Pose("", "version", QJsonValue(2))),
         QString::fromUtf8(
             "\xC2\xAB\xE2\x80\xAF"
             "a.kormalix\xE2\x80\xAF\xC2\xBB a \xC3\xA9t\xC3\xA9 enregistr\xC3\xA9 par "
             "une version plus r\xC3\xA9"
             "cente de Kormalix (format de s\xC3\xA9"
             "ance 2)\xE2\x80\xAF; cette version lit le format 1.")},
        {"version 1.5", Modifie(Pose("", "version", QJsonValue(1.5))),
         pas +
             "\xC2\xAB\xE2\x80\xAFversion\xE2\x80\xAF\xC2\xBB doit \xC3\xAAtre un entier positif."},
        {"version en texte", Modifie(Pose("", "version", QJsonValue("1"))),
         pas + "\xC2\xAB\xE2\x80\xAFversion\xE2\x80\xAF\xC2\xBB doit"},
        {"une cl\xC3\xA9 absente", Modifie(Pose("", "repere", std::nullopt)),
         pas + "il manque la cl\xC3\xA9 \xC2\xAB\xE2\x80\xAFrepere\xE2\x80\xAF\xC2\xBB."},
        {"une cl\xC3\xA9 absente dedans", Modifie(Pose("repere", "xmin", std::nullopt)),
         pas + "il manque la cl\xC3\xA9 \xC2\xAB\xE2\x80\xAFrepere.xmin\xE2\x80\xAF\xC2\xBB."},
        {"une cl\xC3\xA9 inconnue", Modifie(Pose("", "zoom", QJsonValue(2))),
         pas + "la cl\xC3\xA9 \xC2\xAB\xE2\x80\xAFzoom\xE2\x80\xAF\xC2\xBB est inconnue."},
        {"une cl\xC3\xA9 inconnue dans une liste",
         Modifie(Pose("fonctions/1", "epaisseur", QJsonValue(3))),
         pas + "la cl\xC3\xA9 \xC2\xAB\xE2\x80\xAF"
               "fonctions[2].epaisseur\xE2\x80\xAF\xC2\xBB est inconnue."},
        {"un nombre en texte", Modifie(Pose("repere", "xmin", QJsonValue("3"))),
         pas + "\xC2\xAB\xE2\x80\xAFrepere.xmin\xE2\x80\xAF\xC2\xBB doit \xC3\xAAtre un nombre."},
        {"un bool\xC3\xA9"
         "en en nombre",
         Modifie(Pose("fonctions/0", "affichee", QJsonValue(1))),
         pas + "\xC2\xAB\xE2\x80\xAF"
               "fonctions[1].affichee\xE2\x80\xAF\xC2\xBB doit \xC3\xAAtre vrai ou faux"},
        {"un mode inconnu", Modifie(Pose("repere", "mode", QJsonValue("polaire"))),
         pas + "\xC2\xAB\xE2\x80\xAFrepere.mode\xE2\x80\xAF\xC2\xBB doit \xC3\xAAtre "},
        {"un pas nul", Modifie(Pose("parametres/1", "pas", QJsonValue(0))),
         pas + "\xC2\xAB\xE2\x80\xAFparametres[2].pas\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"une valeur hors de ses bornes", Modifie(Pose("parametres/1", "valeur", QJsonValue(9))),
         pas + "\xC2\xAB\xE2\x80\xAFparametres[2].valeur\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"des bornes \xC3\xA0 l'envers", Modifie(Pose("repere", "xmin", QJsonValue(1E16))),
         pas + "\xC2\xAB\xE2\x80\xAFrepere\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"une borne infinie", Modifie(Pose("repere", "xmin", QJsonValue("-inf"))),
         pas + "\xC2\xAB\xE2\x80\xAFrepere\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"un intervalle d'\xC3\xA9tude vide",
         Modifie(Pose("etude", "intervalle", QJsonObject{{"de", "+inf"}, {"a", "+inf"}})),
         pas + "\xC2\xAB\xE2\x80\xAF"
               "etude.intervalle\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"h nul", Modifie(Pose("etude", "h", QJsonValue(0))),
         pas + "\xC2\xAB\xE2\x80\xAF"
               "etude.h\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"une formule de 256 caract\xC3\xA8res",
         Modifie(Pose("fonctions/1", "formule", QJsonValue(QString(256, 'x')))),
         pas + "\xC2\xAB\xE2\x80\xAF"
               "fonctions[2].formule\xE2\x80\xAF\xC2\xBB est hors des limites"},
        {"deux fois g", Modifie(Pose("fonctions/2", "nom", QJsonValue("g"))),
         pas + "g est d\xC3\xA9j\xC3\xA0 le nom d'une fonction."},
        {"un param\xC3\xA8tre au nom d'une fonction",
         Modifie(Pose("parametres/2", "nom", QJsonValue("p"))),
         pas + "le param\xC3\xA8tre p\xE2\x80\xAF: "},
        {"M sur une fonction absente", Modifie(Pose("pointM", "fonction", QJsonValue("k"))),
         pas + "M est sur k, qui n'est pas une fonction."},
        {"de l'UTF-8 invalide", Remplace(valide, "cit\xC3\xA9", "cit\xE9"),
         pas + "le texte n'est pas de l'UTF-8."},
    };
    // EXPECT rather than ASSERT, so that one wrong case does not hide those after it; Quoi says
    // which one failed.
    for (const TCas& c : cas) {
        const TLectureSeance lue = LitTexteSeance(c.Texte, "a.kormalix");
        EXPECT_FALSE(lue.Seance) << c.Quoi;
        // Only the beginning is compared, which lets a case leave out the end of a message, such
        // as the position of a JSON error.
        EXPECT_TRUE(lue.Erreur.startsWith(c.Message))
            << c.Quoi << "\n  " << lue.Erreur.toStdString() << "\n  attendu "
            << c.Message.toStdString();
    }
}

// A formula that does not compile is the function's matter, not the file's.
TEST(FichierSeance, UneFormuleFautiveSOuvreAvecSonTexte) {
    const TLectureSeance lue = LitTexteSeance(TexteSeance(Pleine()), "a.kormalix");
    ASSERT_TRUE(lue.Seance);
    TModele modele;
    // The model must accept the whole session although p does not compile; the failure is then
    // found in that function's own result.
    ASSERT_TRUE(modele.PrendSeance(*lue.Seance));
    const TFonction* p = modele.FonctionNommee('p');
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Saisie, "sin(x");
    EXPECT_FALSE(p->Resultat.Reussie());
}

TEST(FichierSeance, UnFichierQuiNePeutEtreLuLeDit) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("s.kormalix");
    // An empty optional means that the save succeeded; otherwise it holds the reason.
    ASSERT_EQ(EcritFichierSeance(chemin, Pleine()), std::nullopt);
    const TLectureSeance bonne = LitFichierSeance(chemin);
    ASSERT_TRUE(bonne.Seance) << bonne.Erreur.toStdString();
    EXPECT_EQ(*bonne.Seance, Pleine());

    // This replacement file system makes the read fail with an input/output error. It is set for
    // the whole process, so it is removed straight after the call: the reads below need the real
    // one, and the object lives only as long as this test.
    TLectureInterrompue systeme{16};
    DefinitSystemeFichiers(&systeme);
    const TLectureSeance coupee = LitFichierSeance(chemin);
    DefinitSystemeFichiers(nullptr);
    EXPECT_FALSE(coupee.Seance);
    EXPECT_EQ(
        coupee.Erreur,
        QString::fromUtf8("\xC2\xAB\xE2\x80\xAF") + chemin +
            QString::fromUtf8("\xE2\x80\xAF\xC2\xBB ne peut pas \xC3\xAAtre ouvert\xE2\x80\xAF: "
                              "Erreur d'entr\xC3\xA9"
                              "e/sortie."));

    const QString tube = dossier.filePath("tube.kormalix");
    // Opening a pipe that has no writer normally blocks, so a reader that did not deal with pipes
    // would hang here rather than fail.
    ASSERT_EQ(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    QFile gros(dossier.filePath("gros.kormalix"));
    ASSERT_TRUE(gros.open(QIODevice::WriteOnly));
    gros.write(QByteArray::fromStdString(TexteSeance(Pleine())));
    // JSON allows trailing blanks, so the content stays a valid session and only the size can
    // cause the refusal. The file exceeds the limit by exactly the length of the session's text.
    gros.write(QByteArray(TailleSeanceMax, ' '));
    // Closing flushes Qt's buffer; the file must have its full size on the disk before it is read
    // below.
    gros.close();
    const struct {
        QString Chemin;
        const char* Fin;
    } cas[] = {
        {dossier.path(), "ne peut pas \xC3\xAAtre ouvert\xE2\x80\xAF: Est un dossier."},
        {dossier.filePath("absent.kormalix"),
         "ne peut pas \xC3\xAAtre ouvert\xE2\x80\xAF: Aucun fichier ou dossier de ce nom."},
        {tube, "ne peut pas \xC3\xAAtre ouvert\xE2\x80\xAF: n'est pas un fichier ordinaire."},
        {gros.fileName(), "n'est pas une s\xC3\xA9"
                          "ance Kormalix\xE2\x80\xAF: le fichier d\xC3\xA9passe 1 Mo."},
    };
    for (const auto& c : cas) {
        const TLectureSeance lue = LitFichierSeance(c.Chemin);
        EXPECT_FALSE(lue.Seance) << c.Chemin.toStdString();
        // The end is compared because the messages start with a path, and the temporary folder's
        // name changes at each run.
        EXPECT_TRUE(lue.Erreur.endsWith(QString::fromUtf8(c.Fin))) << lue.Erreur.toStdString();
    }
}

TEST(FichierSeance, UnEnregistrementQuiEchoueGardeLAncienFichier) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("s.kormalix");
    // The first save goes through the real file system and leaves the file that the failed save
    // must not touch.
    ASSERT_EQ(EcritFichierSeance(chemin, TSeance{}), std::nullopt);
    TDisquePlein disque;
    DefinitSystemeFichiers(&disque);
    const std::optional<std::string> raison = EcritFichierSeance(chemin, Pleine());
    // The real file system comes back before the checks, which read the file again.
    DefinitSystemeFichiers(nullptr);
    // If the save wrongly succeeded there would be no reason to compare, and value_or puts a
    // readable word in the failure report.
    EXPECT_EQ(raison.value_or("écrit"), "Plus de place sur le disque");
    const TLectureSeance lue = LitFichierSeance(chemin);
    ASSERT_TRUE(lue.Seance);
    EXPECT_EQ(*lue.Seance, TSeance{});
    // Hidden files are listed too, so that a temporary file left behind by the failed save is
    // noticed even if its name starts with a dot.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"s.kormalix"});
}

} // namespace
