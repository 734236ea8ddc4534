// Which platform the window would use and whether its display answers, before Qt is started:
// the command line over the environment, lists and options, and real sockets for the servers.

#include "platform/Affichage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The display variables of the test, the previous ones restored afterwards.
class Environnement : public testing::Test {
protected:
    void SetUp() override {
        for (const char* nom : Noms) {
            const char* valeur = std::getenv(nom);
            Avant.push_back(valeur != nullptr ? std::optional<std::string>(valeur) : std::nullopt);
            unsetenv(nom);
        }
        // mkdtemp writes the final name over the X's, so the template must be a writable array.
        char modele[] = "/tmp/kormalix-affichage-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        Dossier = modele;
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(Noms); ++i) {
            // An empty optional means the variable was unset; one that was set but empty is put
            // back as empty.
            if (Avant[i]) {
                setenv(Noms[i], Avant[i]->c_str(), 1);
            } else {
                unsetenv(Noms[i]);
            }
        }
        for (int prise : Prises) {
            close(prise);
        }
        // Closing a socket leaves the file that bind created, and rmdir refuses a folder that is
        // not empty, so both names go first. For a name the test never bound, unlink just fails
        // and the result is ignored.
        unlink((Dossier + "/wayland-0").c_str());
        unlink((Dossier + "/wayland-test").c_str());
        rmdir(Dossier.c_str());
    }
    // A server listening on the local socket Chemin (a leading '\0': an abstract name).
    void Ecoute(const std::string& Chemin) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, Chemin.data(), Chemin.size());
        const int prise = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(prise, 0);
        // A path is counted with its final zero, which the zeroed structure provides. An abstract
        // name is counted exactly, since further zeros would be part of the name: a zero byte,
        // /tmp/.X11-unix/X and four digits make 21 bytes after the offset.
        const auto taille = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + Chemin.size() +
                                                   (Chemin[0] == '\0' ? 0 : 1));
        ASSERT_EQ(bind(prise, reinterpret_cast<const sockaddr*>(&adresse), taille), 0) << Chemin;
        // Nothing here calls accept: the kernel queues connections in the backlog, so a client's
        // connect succeeds without a server thread.
        ASSERT_EQ(listen(prise, 4), 0);
        Prises.push_back(prise);
    }
    static constexpr const char* Noms[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                           "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"};
    // Avant[i] holds the earlier value of Noms[i]; SetUp fills it in that order and TearDown
    // relies on the shared index.
    std::vector<std::optional<std::string>> Avant;
    // Kept open until TearDown, so that the servers go on listening for the whole test.
    std::vector<int> Prises;
    std::string Dossier;
};

using Liste = std::vector<std::string>;

// The lists are compared in order, so the cases also fix which platform comes first. An empty
// variable counts as unset, what follows a colon is dropped (offscreen:fontengine=freetype gives
// offscreen), and the last of several -platform options wins.
TEST_F(Environnement, LaLigneDeCommandePrimeSurLEnvironnementQuiPrimeSurLeSysteme) {
    struct TCas {
        const char* Variable; // QT_QPA_PLATFORM, nullptr: unset
        Liste Arguments;
        Liste Attendues;
    };
    for (const TCas& cas : {
             TCas{nullptr, {}, {"xcb", "wayland"}},
             TCas{"", {}, {"xcb", "wayland"}},
             TCas{"offscreen", {}, {"offscreen"}},
             TCas{"wayland;xcb", {}, {"wayland", "xcb"}},
             TCas{"offscreen:fontengine=freetype", {}, {"offscreen"}},
             TCas{nullptr, {"-platform", "offscreen"}, {"offscreen"}},
             TCas{nullptr, {"--platform", "minimal"}, {"minimal"}},
             TCas{"xcb", {"-platform", "offscreen"}, {"offscreen"}},
             TCas{"offscreen", {"-platform", "xcb"}, {"xcb"}},
             TCas{nullptr, {"-platform", "xcb", "-platform", "vnc:size=800x600"}, {"vnc"}},
             // A missing value and other options leave the environment's choice.
             TCas{"minimal", {"-platform"}, {"minimal"}},
             TCas{nullptr, {"-style", "fusion", "--geometry", "10x10"}, {"xcb", "wayland"}},
         }) {
        // Set or unset on every turn, because the environment would otherwise keep the previous
        // case's value.
        if (cas.Variable != nullptr) {
            setenv("QT_QPA_PLATFORM", cas.Variable, 1);
        } else {
            unsetenv("QT_QPA_PLATFORM");
        }
        EXPECT_EQ(PlateformesQt(cas.Arguments), cas.Attendues)
            << (cas.Variable ? cas.Variable : "(absent)") << " "
            << (cas.Arguments.empty() ? "" : cas.Arguments.front());
    }
}

TEST_F(Environnement, UnServeurWaylandRepondSurSaSocketEtPasSansElle) {
    EXPECT_FALSE(ServeurJoignable("wayland"));
    setenv("XDG_RUNTIME_DIR", Dossier.c_str(), 1);
    EXPECT_FALSE(ServeurJoignable("wayland"));
    // Unset WAYLAND_DISPLAY means wayland-0, as for the Wayland library itself.
    Ecoute(Dossier + "/wayland-0");
    EXPECT_TRUE(ServeurJoignable("wayland"));
    EXPECT_TRUE(ServeurJoignable("wayland-egl"));
    setenv("WAYLAND_DISPLAY", "wayland-test", 1);
    // wayland-0 is still listening here, so the refusal shows that a name given in WAYLAND_DISPLAY
    // replaces the default one.
    EXPECT_FALSE(ServeurJoignable("wayland"));
    Ecoute(Dossier + "/wayland-test");
    EXPECT_TRUE(ServeurJoignable("wayland"));
    // An absolute name needs no XDG_RUNTIME_DIR.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("WAYLAND_DISPLAY", (Dossier + "/wayland-test").c_str(), 1);
    EXPECT_TRUE(ServeurJoignable("wayland"));
}

TEST_F(Environnement, UnServeurX11RepondSurLaSocketDeSonNumero) {
    EXPECT_FALSE(ServeurJoignable("xcb"));
    // A number no server of this machine uses, under Linux's abstract name of its socket.
    const std::string numero = std::to_string(5000 + getpid() % 4000);
    // The number lies between 5000 and 8999 and follows the process: 12345 gives 5345. The three
    // spellings lead to one socket, with or without a screen number or the unix prefix; all are
    // refused first, so that the later success can only come from the server started below.
    for (const std::string& affichage : {":" + numero, ":" + numero + ".0", "unix:" + numero}) {
        setenv("DISPLAY", affichage.c_str(), 1);
        EXPECT_FALSE(ServeurJoignable("xcb")) << affichage;
    }
    // The zero byte is built apart because a C string starting with it would be taken as empty. An
    // abstract name leaves no file, hence nothing for TearDown to unlink.
    Ecoute(std::string(1, '\0') + "/tmp/.X11-unix/X" + numero);
    for (const std::string& affichage : {":" + numero, ":" + numero + ".0", "unix:" + numero}) {
        setenv("DISPLAY", affichage.c_str(), 1);
        EXPECT_TRUE(ServeurJoignable("xcb")) << affichage;
    }
    // The server above still listens, so these fail for want of a usable display number.
    for (const char* faux : {"", "sans-numero", ":", ":x"}) {
        setenv("DISPLAY", faux, 1);
        EXPECT_FALSE(ServeurJoignable("xcb")) << faux;
    }
    // A remote server is left to Qt.
    setenv("DISPLAY", "serveur.example:10", 1);
    EXPECT_TRUE(ServeurJoignable("xcb"));
    // Platforms without a display server.
    for (const char* plateforme : {"offscreen", "minimal", "vnc", "eglfs", "linuxfb"}) {
        // The remote DISPLAY set above is removed, so that these platforms answer with no display
        // variable at all.
        unsetenv("DISPLAY");
        EXPECT_TRUE(ServeurJoignable(plateforme)) << plateforme;
    }
}

TEST_F(Environnement, LaRaisonNommeCeQuiManqueEtRienQuandUnePlateformeSuffit) {
    // The literal is cut after \xA9 because a hexadecimal escape takes every hex digit that
    // follows, and the f of the next word is one.
    EXPECT_EQ(AffichageInjoignable({}),
              std::optional<std::string>("ni DISPLAY ni WAYLAND_DISPLAY n'est d\xC3\xA9"
                                         "fini"));
    EXPECT_EQ(AffichageInjoignable({"-platform", "offscreen"}), std::nullopt);
    EXPECT_EQ(AffichageInjoignable({"-platform", "xcb"}),
              std::optional<std::string>("DISPLAY n'est pas d\xC3\xA9"
                                         "fini"));
    setenv("QT_QPA_PLATFORM", "minimal", 1);
    EXPECT_EQ(AffichageInjoignable({}), std::nullopt);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const std::string numero = std::to_string(5000 + getpid() % 4000);
    setenv("DISPLAY", (":" + numero).c_str(), 1);
    // DISPLAY is defined but no server listens on its number, which gives another reason than an
    // unset variable. The name is quoted with U+202F inside the « ».
    EXPECT_EQ(AffichageInjoignable({}),
              std::optional<std::string>("l'affichage X11 \xC2\xAB\xE2\x80\xAF:" + numero +
                                         "\xE2\x80\xAF\xC2\xBB ne r\xC3\xA9pond pas"));
    // One of the two answering is enough.
    unsetenv("QT_QPA_PLATFORM");
    setenv("XDG_RUNTIME_DIR", Dossier.c_str(), 1);
    Ecoute(Dossier + "/wayland-0");
    // DISPLAY still names the silent X11 number, so only the Wayland socket can account for the
    // missing reason.
    EXPECT_EQ(AffichageInjoignable({}), std::nullopt);
}

} // namespace
