#include "app/fenetre/FichierReglages.h"

#include <QSettings>
#include <QVariant>

#include <memory>

namespace {

std::unique_ptr<QSettings> Ouvre() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Kormalix"), QStringLiteral("kormalix"));
}

// The file as the schema sees it: a text per key, bytes for the geometry.
class TMagasinQSettings : public TMagasinReglages {
public:
    explicit TMagasinQSettings(QSettings& Fichier) : FFichier(Fichier) {}

    std::optional<std::string> Lit(const std::string& Cle) const override {
        const QString cle = QString::fromStdString(Cle);
        if (!FFichier.contains(cle)) {
            return std::nullopt;
        }
        return FFichier.value(cle).toString().toStdString();
    }
    std::optional<std::string> LitOctets(const std::string& Cle) const override {
        const QString cle = QString::fromStdString(Cle);
        const QVariant v = FFichier.value(cle);
        if (!FFichier.contains(cle) || !v.canConvert<QByteArray>()) {
            return std::nullopt;
        }
        return v.toByteArray().toStdString();
    }
    void Ecrit(const std::string& Cle, const std::string& Texte) override {
        FFichier.setValue(QString::fromStdString(Cle), QString::fromStdString(Texte));
    }
    void EcritOctets(const std::string& Cle, const std::string& Octets) override {
        FFichier.setValue(QString::fromStdString(Cle), QByteArray::fromStdString(Octets));
    }
    void Efface() override { FFichier.clear(); }

private:
    QSettings& FFichier;
};

} // namespace

TReglages LitReglages() {
    const auto fichier = Ouvre();
    if (fichier->status() != QSettings::NoError) {
        return {}; // damaged file: the program starts as if nothing were saved
    }
    return LitReglages(TMagasinQSettings(*fichier));
}

void EcritReglages(const TReglages& Reglages) {
    const auto fichier = Ouvre();
    TMagasinQSettings magasin(*fichier);
    EcritReglages(Reglages, magasin);
    fichier->sync();
}

void EffaceReglages() {
    const auto fichier = Ouvre();
    fichier->clear();
    fichier->sync();
}

QString FichierReglages() {
    return Ouvre()->fileName();
}
