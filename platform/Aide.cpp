/*
 * Opens one help window and reuses it to show HTML pages from a folder, chosen by number or at the
 * contents. DefinitAide stores the owner and the folder in a record shared by the free functions;
 * AideContexte and AideSommaire get the window from OuvreFenetre, ask it for a page's URL and
 * bring it to the front. The window copies the folder when it is built, so DefinitAide has to run
 * before the first opening. ContexteAide stands apart: it finds the number that a caller can pass
 * to AideContexte.
 */
#include "platform/Aide.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Both QPointer fields turn null when Qt destroys their object, so a window that died with its
// owner reads as absent instead of dangling.
struct TReglageAide {
    QPointer<QWidget> Proprietaire;
    QString Dossier;
    QPointer<TFenetreAide> Fenetre;
};

TReglageAide& Reglage() {
    static TReglageAide reglage;
    return reglage;
}

QUrl UrlRessource(const QString& chemin) {
    // ":/aide/1.html" is the resource URL "qrc:/aide/1.html"; other paths are files.
    return chemin.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + chemin)
                                               : QUrl::fromLocalFile(chemin);
}

// Closing the window only hides it, so the next opening finds it again with its history. A new one
// is built only when none exists or the last was destroyed.
TFenetreAide* OuvreFenetre() {
    TReglageAide& reglage = Reglage();
    if (reglage.Fenetre.isNull()) {
        reglage.Fenetre = new TFenetreAide(reglage.Proprietaire, reglage.Dossier);
    }
    return reglage.Fenetre;
}

// The page is set before the window appears. For a window already visible show() changes nothing,
// and raise() and activateWindow() bring it forward.
void Montre(TFenetreAide* fenetre, const QUrl& page) {
    fenetre->Affiche(page);
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

// The pages as Qt's HTML reader keeps them: it takes a narrow no-break space for a blank and
// collapses it, unless white space is kept around it.
class TNavigateurAide : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int Type, const QUrl& Nom) override {
        const QVariant ressource = QTextBrowser::loadResource(Type, Nom);
        if (Type != QTextDocument::HtmlResource) {
            return ressource;
        }
        // Raw bytes are decoded first, since the replacement below works on characters and U+202F
        // takes three bytes in UTF-8.
        QString html = ressource.typeId() == QMetaType::QByteArray
                           ? QString::fromUtf8(ressource.toByteArray())
                           : ressource.toString();
        html.replace(QChar(0x202F),
                     QStringLiteral("<span style=\"white-space:pre\">\u202F</span>"));
        return html;
    }
};

} // namespace

// Qt::Window gives the help its own frame although it has a parent, which still destroys it along
// with itself.
TFenetreAide::TFenetreAide(QWidget* proprietaire, const QString& dossier)
    : QWidget(proprietaire, Qt::Window), FDossier(dossier), FNavigateur(new TNavigateurAide(this)),
      FBoutonSommaire(new QPushButton(QStringLiteral("&Sommaire"), this)),
      FBoutonRetour(new QPushButton(QStringLiteral("&Précédent"), this)),
      FBoutonFermer(new QPushButton(QStringLiteral("&Fermer"), this)) {
    setWindowTitle(QStringLiteral("Aide de Kormalix"));
    resize(640, 520);
    FNavigateur->setOpenExternalLinks(false);
    // There is no history yet; from here on backwardAvailable switches the button.
    FBoutonRetour->setEnabled(false);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(FBoutonSommaire);
    boutons->addWidget(FBoutonRetour);
    boutons->addStretch();
    boutons->addWidget(FBoutonFermer);
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(boutons);
    disposition->addWidget(FNavigateur);

    connect(FBoutonSommaire, &QPushButton::clicked, this, &TFenetreAide::AfficheSommaire);
    connect(FBoutonRetour, &QPushButton::clicked, FNavigateur, &QTextBrowser::backward);
    connect(FBoutonFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(FNavigateur, &QTextBrowser::backwardAvailable, FBoutonRetour, &QPushButton::setEnabled);
}

QUrl TFenetreAide::PageSommaire() const {
    return UrlRessource(FDossier + QStringLiteral("/index.html"));
}

QUrl TFenetreAide::PageContexte(int contexte) const {
    const QString chemin = FDossier + QStringLiteral("/%1.html").arg(contexte);
    // The test uses the plain path because QFile reads ":/" resources as well as files, but not
    // "qrc:" URLs. With folder ":/aide" and context 12, ":/aide/12.html" is looked up and becomes
    // "qrc:/aide/12.html", or "qrc:/aide/index.html" when it does not exist.
    return QFile::exists(chemin) ? UrlRessource(chemin) : PageSommaire();
}

void TFenetreAide::Affiche(const QUrl& page) {
    FNavigateur->setSource(page);
}

void TFenetreAide::AfficheSommaire() {
    Affiche(PageSommaire());
}

QUrl TFenetreAide::Page() const {
    return FNavigateur->source();
}

QString TFenetreAide::TextePage() const {
    return FNavigateur->toPlainText();
}

void DefinitAide(QWidget* proprietaire, const QString& dossier) {
    TReglageAide& reglage = Reglage();
    // The old window keeps the old folder, so it must go. Its QPointer then turns null by itself,
    // the next opening builds a new window, and pointers obtained from FenetreAide before this
    // call are no longer valid. Deleting null does nothing.
    delete reglage.Fenetre.data();
    reglage.Proprietaire = proprietaire;
    reglage.Dossier = dossier;
}

TFenetreAide* FenetreAide() {
    return Reglage().Fenetre;
}

void AideContexte(int contexte) {
    TFenetreAide* fenetre = OuvreFenetre();
    Montre(fenetre, fenetre->PageContexte(contexte));
}

void AideSommaire() {
    TFenetreAide* fenetre = OuvreFenetre();
    Montre(fenetre, fenetre->PageSommaire());
}

int ContexteAide(const QWidget* controle) {
    for (const QWidget* w = controle; w != nullptr; w = w->parentWidget()) {
        // A missing property converts to 0, as does text that is no number, so the search moves on
        // to the parent: a field without a context in a group with 12 gives 12. parentWidget also
        // leads from a dialog to its owner window.
        const int contexte = w->property(ProprieteContexteAide).toInt();
        if (contexte != 0) {
            return contexte;
        }
    }
    return 0;
}
