/*
 * Works out which window platforms Qt would try and whether their display server can be reached,
 * by opening a real connection to its local socket. AffichageInjoignable drives the rest: it takes
 * the names from PlateformesQt and gives each to ServeurJoignable, which picks the X11 or the
 * Wayland probe, and both probes end in SocketRepond. The first platform that counts as reachable
 * stops the search; otherwise a French reason is built from the same environment variables. On
 * Windows and macOS the probes are compiled out and each platform counts as reachable. No state is
 * kept between calls.
 */
#include "platform/Affichage.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if !defined(_WIN32) && !defined(__APPLE__)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// An unset variable and one set to nothing both give "", so callers only test empty().
std::string Variable(const char* Nom) {
    const char* valeur = std::getenv(Nom);
    return valeur != nullptr ? valeur : "";
}

bool EstX11(std::string_view Plateforme) {
    return Plateforme == "xcb";
}

// Matches by prefix, so "wayland-egl" counts too, while EstX11 wants the exact name.
bool EstWayland(std::string_view Plateforme) {
    return Plateforme.starts_with("wayland");
}

#if !defined(_WIN32) && !defined(__APPLE__)

// Whether a server listens on the local socket Chemin (a leading '\0': Linux's abstract names).
bool SocketRepond(const std::string& Chemin) {
    sockaddr_un adresse{};
    // The size test keeps one byte for the closing zero: with a sun_path of 108 bytes, 107
    // characters pass and 108 are refused. The empty test also protects Chemin.front() below.
    if (Chemin.empty() || Chemin.size() >= sizeof adresse.sun_path) {
        return false;
    }
    adresse.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, which a C string copy would take for the end. The
    // closing zero of an ordinary path comes from adresse{}.
    std::memcpy(adresse.sun_path, Chemin.data(), Chemin.size());
    // Non-blocking, so that a server with a full backlog cannot hold up the program in connect.
    const int prise = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (prise < 0) {
        return false;
    }
    // An abstract name is exactly the bytes counted, so a zero added at its end would name another
    // socket; a file path counts its closing zero. For display 0 both come to 18 bytes after the
    // offset: 1 + 17 for the abstract name, 17 + 1 for the path.
    const auto taille = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + Chemin.size() +
                                               (Chemin.front() == '\0' ? 0 : 1));
    // errno has to be read before close, which may overwrite it.
    const int resultat = ::connect(prise, reinterpret_cast<const sockaddr*>(&adresse), taille);
    // A full backlog still means a server is there.
    const bool repond = resultat == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(prise);
    return repond;
}

// DISPLAY is [host]:number[.screen]; an empty host or "unix" is the local socket of that
// number, any other host a TCP server that is not probed here.
bool X11Repond(const std::string& Affichage) {
    const std::size_t deuxPoints = Affichage.rfind(':');
    if (deuxPoints == std::string::npos) {
        return false;
    }
    const std::string hote = Affichage.substr(0, deuxPoints);
    // The dot is searched from the colon on, so dots in the host do not count: in "a.b:1.0" the
    // colon is at 3 and the dot at 5, which leaves 5 - 3 - 1 = 1 character, "1". Without a dot the
    // count is huge and substr stops at the end of the string.
    const std::string numero =
        Affichage.substr(deuxPoints + 1, Affichage.find('.', deuxPoints) - deuxPoints - 1);
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    if (!hote.empty() && hote != "unix") {
        return true;
    }
    const std::string chemin = "/tmp/.X11-unix/X" + numero;
#if defined(__linux__)
    // The server may listen on the abstract name, the socket file or both, so the file is still
    // tried when this fails.
    if (SocketRepond(std::string(1, '\0') + chemin)) {
        return true;
    }
#endif
    return SocketRepond(chemin);
}

bool WaylandRepond() {
    if (!Variable("WAYLAND_SOCKET").empty()) {
        return true; // a connection handed over by the compositor
    }
    std::string nom = Variable("WAYLAND_DISPLAY");
    if (nom.empty()) {
        nom = "wayland-0";
    }
    // An absolute name is used as it stands; a relative one needs XDG_RUNTIME_DIR and counts as
    // unreachable without it.
    if (nom.front() == '/') {
        return SocketRepond(nom);
    }
    const std::string dossier = Variable("XDG_RUNTIME_DIR");
    return !dossier.empty() && SocketRepond(dossier + "/" + nom);
}

#endif

} // namespace

std::vector<std::string> PlateformesQt(const std::vector<std::string>& Arguments) {
    std::string liste;
    bool donnee = false;
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        // A flag that ends the command line has no value and is ignored. The ++i steps over the
        // value, so it is never read as a flag itself.
        if ((Arguments[i] == "-platform" || Arguments[i] == "--platform") &&
            i + 1 < Arguments.size()) {
            liste = Arguments[++i];
            donnee = true;
        }
    }
    // donnee tells an empty value given on the command line from no flag at all: the former skips
    // QT_QPA_PLATFORM and goes straight to the system's default.
    if (!donnee) {
        liste = Variable("QT_QPA_PLATFORM");
    }
    if (liste.empty()) {
#if defined(_WIN32)
        liste = "windows";
#elif defined(__APPLE__)
        liste = "cocoa";
#else
        liste = "xcb;wayland";
#endif
    }
    std::vector<std::string> plateformes;
    std::size_t debut = 0;
    // "xcb:a;;wayland" (14 characters) gives "xcb", an empty element that is dropped, then
    // "wayland"; fin is then 14 and debut 15, which ends the loop. The <= lets debut equal the
    // size after a trailing ';', where substr still gives an empty string.
    while (debut <= liste.size()) {
        const std::size_t fin = std::min(liste.find(';', debut), liste.size());
        const std::string element = liste.substr(debut, fin - debut);
        const std::string nom = element.substr(0, element.find(':'));
        if (!nom.empty()) {
            plateformes.push_back(nom);
        }
        debut = fin + 1;
    }
    return plateformes;
}

bool ServeurJoignable(const std::string& Plateforme) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)Plateforme;
    return true;
#else
    if (EstX11(Plateforme)) {
        return X11Repond(Variable("DISPLAY"));
    }
    if (EstWayland(Plateforme)) {
        return WaylandRepond();
    }
    return true;
#endif
}

std::optional<std::string> AffichageInjoignable(const std::vector<std::string>& Arguments) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)Arguments;
    return std::nullopt;
#else
    bool x11 = false;
    bool wayland = false;
    for (const std::string& plateforme : PlateformesQt(Arguments)) {
        if (ServeurJoignable(plateforme)) {
            return std::nullopt;
        }
        // Reached only for platforms that failed, so after the loop the flags tell which kinds
        // were tried in vain.
        x11 = x11 || EstX11(plateforme);
        wayland = wayland || EstWayland(plateforme);
    }
    const std::string affichage = Variable("DISPLAY");
    const std::string nomWayland = Variable("WAYLAND_DISPLAY");
    std::vector<std::string> raisons;
    if (x11 && wayland && affichage.empty() && nomWayland.empty()) {
        // The literal is cut after \xA9 because a hexadecimal escape takes in every hex digit that
        // follows, and the "f" of "fini" is one.
        raisons.push_back("ni DISPLAY ni WAYLAND_DISPLAY n'est d\xC3\xA9"
                          "fini");
    } else {
        if (x11) {
            raisons.push_back(affichage.empty()
                                  ? "DISPLAY n'est pas d\xC3\xA9"
                                    "fini"
                                  : "l'affichage X11 \xC2\xAB\xE2\x80\xAF" + affichage +
                                        "\xE2\x80\xAF\xC2\xBB ne r\xC3\xA9pond pas");
        }
        if (wayland) {
            raisons.push_back(nomWayland.empty()
                                  ? "WAYLAND_DISPLAY n'est pas d\xC3\xA9"
                                    "fini"
                                  : "l'affichage Wayland \xC2\xAB\xE2\x80\xAF" + nomWayland +
                                        "\xE2\x80\xAF\xC2\xBB ne r\xC3\xA9pond pas");
        }
    }
    if (raisons.empty()) {
        return std::nullopt; // no platform at all: Qt says so itself
    }
    std::string raison = raisons.front();
    for (std::size_t i = 1; i < raisons.size(); ++i) {
        raison += ", " + raisons[i];
    }
    return raison;
#endif
}
