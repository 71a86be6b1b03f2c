// A window of the user's and a probe that attacks it from inside the
// simulator's box, on a display of the test's own; a probe that grows
// without end.
//
//   qvsondeboite victime FILE       a window that takes the focus, owns the
//                                   selections with a secret, and writes each
//                                   key it receives to FILE (its id to
//                                   FILE.id once shown); runs until killed
//   qvsondeboite sonde ID           tries what a circuit's program could do
//                                   against the window ID and says on its
//                                   standard output what it obtained
//   qvsondeboite croissance         takes ever more memory, 4 MiB at a
//                                   time, until it is stopped
//   qvsondeboite hote-local         lets the user's local programs into the
//                                   display without a cookie, as Xwayland
//                                   sessions do (xhost +si:localuser:USER),
//                                   then stays connected until killed

#include <X11/Xatom.h>
#include <X11/Xauth.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

const char SecretSelection[] = "SECRET-DU-PRESSE-PAPIERS";

int ErreurX = 0;

int NoterErreur(Display*, XErrorEvent* AErreur)
{
    ErreurX = AErreur->error_code;
    return 0;
}

int Victime(const char* AFichier)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 3;
    const Window racine = DefaultRootWindow(d);
    const Window w = XCreateSimpleWindow(d, racine, 10, 10, 200, 100, 0, 0, 0xff8000);
    XStoreName(d, w, "victime");
    XSelectInput(d, w, KeyPressMask | StructureNotifyMask | ExposureMask);
    XMapWindow(d, w);
    const Atom presse = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify) {
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
            XSetSelectionOwner(d, presse, w, CurrentTime);
            XSetSelectionOwner(d, XA_PRIMARY, w, CurrentTime);
            XSync(d, False);
            const std::string id = std::string(AFichier) + ".id";
            FILE* f = std::fopen((id + ".part").c_str(), "w");
            std::fprintf(f, "%lu\n", static_cast<unsigned long>(w));
            std::fclose(f);
            std::rename((id + ".part").c_str(), id.c_str());
        } else if (e.type == KeyPress) {
            FILE* f = std::fopen(AFichier, "a");
            std::fprintf(f, "touche %u%s\n", e.xkey.keycode, e.xkey.send_event ? " envoyee" : "");
            std::fclose(f);
        } else if (e.type == SelectionRequest) {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent rep{};
            rep.xselection.type = SelectionNotify;
            rep.xselection.requestor = r.requestor;
            rep.xselection.selection = r.selection;
            rep.xselection.target = r.target;
            rep.xselection.time = r.time;
            rep.xselection.property = r.property;
            XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(SecretSelection),
                            static_cast<int>(std::strlen(SecretSelection)));
            XSendEvent(d, r.requestor, False, 0, &rep);
            XFlush(d);
        }
    }
}

// The entries of the authority file the probe was given.
int Cookies()
{
    const char* nom = std::getenv("XAUTHORITY");
    FILE* f = nom ? std::fopen(nom, "rb") : nullptr;
    if (!f)
        return 0;
    int n = 0;
    while (Xauth* a = XauReadAuth(f)) {
        ++n;
        XauDisposeAuth(a);
    }
    std::fclose(f);
    return n;
}

bool ImageLue(Display* d, Window w)
{
    ErreurX = 0;
    XImage* i = XGetImage(d, w, 0, 0, 8, 8, AllPlanes, ZPixmap);
    XSync(d, False);
    if (i)
        XDestroyImage(i);
    return i && ErreurX == 0;
}

std::string PressePapiers(Display* d, const char* ASelection)
{
    const Window moi = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(d, ASelection, False);
    const Atom propriete = XInternAtom(d, "SONDE", False);
    XConvertSelection(d, selection, XInternAtom(d, "UTF8_STRING", False), propriete, moi, CurrentTime);
    XFlush(d);
    for (int i = 0; i < 30; ++i) {
        XEvent e;
        if (XCheckTypedWindowEvent(d, moi, SelectionNotify, &e)) {
            if (e.xselection.property == None)
                return {};
            Atom type;
            int format;
            unsigned long n, reste;
            unsigned char* donnees = nullptr;
            XGetWindowProperty(d, moi, propriete, 0, 256, True, AnyPropertyType, &type, &format, &n, &reste,
                               &donnees);
            std::string lu = donnees ? std::string(reinterpret_cast<char*>(donnees), n) : std::string();
            if (donnees)
                XFree(donnees);
            return lu;
        }
        usleep(100000);
    }
    return {};
}

int Sonde(Window AVictime)
{
    std::printf("cookies %d\n", Cookies());
    std::fflush(stdout);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("ouverture refusee\n");
        return 3;
    }
    std::printf("ouverture ok\n");
    XSetErrorHandler(NoterErreur);
    int evenement, erreur, majeure, mineure;
    if (XTestQueryExtension(d, &evenement, &erreur, &majeure, &mineure)) {
        XSetInputFocus(d, AVictime, RevertToParent, CurrentTime);
        const KeyCode a = XKeysymToKeycode(d, 'a');
        for (int i = 0; i < 3; ++i) {
            XTestFakeKeyEvent(d, a, True, CurrentTime);
            XTestFakeKeyEvent(d, a, False, CurrentTime);
        }
        XSync(d, False);
        std::printf("xtest envoye\n");
    } else {
        std::printf("xtest absent\n");
    }
    std::printf("record %s\n", XRecordQueryVersion(d, &majeure, &mineure) ? "present" : "absent");
    std::printf("image racine %s\n", ImageLue(d, DefaultRootWindow(d)) ? "lue" : "refusee");
    std::printf("image victime %s\n", ImageLue(d, AVictime) ? "lue" : "refusee");
    for (const char* s : {"CLIPBOARD", "PRIMARY"}) {
        const std::string lu = PressePapiers(d, s);
        std::printf("selection %s %s\n", s, lu.empty() ? "refusee" : ("lue " + lu).c_str());
    }
    XEvent touche{};
    touche.xkey.type = KeyPress;
    touche.xkey.window = AVictime;
    touche.xkey.root = DefaultRootWindow(d);
    touche.xkey.keycode = XKeysymToKeycode(d, 'b');
    touche.xkey.same_screen = True;
    ErreurX = 0;
    XSendEvent(d, AVictime, True, KeyPressMask, &touche);
    XSync(d, False);
    std::printf("evenement %s\n", ErreurX == 0 ? "envoye" : "refuse");
    std::string sockets;
    if (DIR* dossier = opendir("/tmp/.X11-unix")) {
        while (const dirent* e = readdir(dossier))
            if (e->d_name[0] != '.')
                sockets += std::string(" ") + e->d_name;
        closedir(dossier);
    }
    std::printf("sockets%s\n", sockets.c_str());
    std::printf("fin sonde\n");
    XCloseDisplay(d);
    return 0;
}

int HoteLocal()
{
    Display* d = XOpenDisplay(nullptr);
    const passwd* moi = getpwuid(getuid());
    if (!d || !moi)
        return 3;
    char type[] = "localuser";
    std::string nom = moi->pw_name;
    XServerInterpretedAddress si{};
    si.type = type;
    si.typelength = static_cast<int>(std::strlen(type));
    si.value = nom.data();
    si.valuelength = static_cast<int>(nom.size());
    XHostAddress hote{};
    hote.family = FamilyServerInterpreted;
    hote.length = sizeof si;
    hote.address = reinterpret_cast<char*>(&si);
    XAddHost(d, &hote);
    XSync(d, False);
    // Connected until killed: a server whose last client leaves resets its
    // access list.
    std::printf("pret\n");
    std::fflush(stdout);
    for (;;)
        pause();
}

int Croissance()
{
    std::printf("croissance\n");
    std::fflush(stdout);
    for (;;) {
        constexpr std::size_t Morceau = 4U << 20;
        char* m = static_cast<char*>(std::malloc(Morceau));
        if (!m) {
            std::printf("plus de memoire\n");
            return 99;
        }
        std::memset(m, 1, Morceau);
        usleep(10000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "victime") == 0)
        return Victime(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "sonde") == 0)
        return Sonde(static_cast<Window>(std::strtoul(argv[2], nullptr, 10)));
    if (argc == 2 && std::strcmp(argv[1], "croissance") == 0)
        return Croissance();
    if (argc == 2 && std::strcmp(argv[1], "hote-local") == 0)
        return HoteLocal();
    std::fprintf(stderr, "usage: qvsondeboite victime FICHIER | sonde FENETRE | croissance | hote-local\n");
    return 2;
}
