#pragma once
// The display the confined simulator may draw its plot window on. The user's
// authority file holds cookies that let a client type into any other window
// (XTEST), read its picture or the selections: none of them goes into the
// box. The box gets a display of its own: Xephyr, nested in a window on the
// user's, whose server holds nothing but the simulator's windows, with a
// cookie made for the run. Without Xephyr, the user's display's server makes
// one untrusted authorization (the X SECURITY extension) for this run alone:
// a client using it sees neither XTEST nor RECORD, cannot read or send
// events to the windows of trusted clients; it can still ask for their
// selections, which the extension leaves open. That only where the server
// has the extension and lets no process of the user in without a cookie
// (host access for local connections, which Xwayland sessions grant).
// Where neither can be had (a display over the network the box does not
// have) the simulator runs without a display. No Qt: the launcher links
// this.

#include <string>

// The run's file that tells the program which display the simulator had:
// "ecran <display>", "imbrique <display>" (Xephyr) or "sans <why, in
// French>".
inline constexpr const char* NomAffichageSimulation = "affichage";

class AffichageBoite {
public:
    AffichageBoite() = default;
    AffichageBoite(const AffichageBoite&) = delete;
    AffichageBoite& operator=(const AffichageBoite&) = delete;
    // Revokes the authorization, or ends the nested display: nothing that
    // kept a copy of the cookie can connect again once the run has ended.
    ~AffichageBoite();

    // Starts a nested display on ADisplay (the user's DISPLAY, may be null),
    // or asks its server for an untrusted authorization, and writes the
    // cookie, alone, to a new authority file ANom in the folder ADossier. The
    // connection that asked stays open until the authorization is revoked:
    // a server whose last client leaves resets and forgets every
    // authorization it made. False with Raison() when the simulator must run
    // without a display.
    bool Preparer(const char* ADisplay, int ADossier, const char* ANom);
    void Revoquer();

    // The DISPLAY the simulator is given (":N"), when prepared.
    const std::string& Affichage() const { return m_affichage; }
    // True when it is a nested display; otherwise Raison() says why none
    // could be had.
    bool Imbrique() const { return m_xephyr > 0; }
    const std::string& Raison() const { return m_raison; }

private:
    bool Imbriquer(int ADossier, const char* ANom);

    void* m_connexion = nullptr;
    unsigned long m_autorisation = 0;
    int m_xephyr = 0;
    std::string m_affichage;
    std::string m_raison;
};

// The number of a local display (":N", ":N.S", "unix:N"), -1 for any other
// form (a host, a path of another system).
int NumeroAffichageLocal(const std::string& ADisplay);
