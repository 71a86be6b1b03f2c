#include "core/model/symbols/numerosreferences.h"

#include "core/model/objects/listobjet.h"
#include "core/model/symbols/symbole.h"

#include <algorithm>
#include <bit>

namespace {

QStringView NomReference(const TObjet* ASymbole)
{
    return static_cast<const TSymbole*>(ASymbole)->Champ[1].Text.Vue();
}

} // namespace

int NumeroReference(QStringView ANom, const QString& ADesignator, int AMax)
{
    if (!ANom.startsWith(ADesignator))
        return 0;
    const QStringView texte = ANom.sliced(ADesignator.size());
    if (texte.isEmpty() || texte.front() == u'0')
        return 0;
    long long n = 0;
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
        if (n > AMax)
            return 0;
    }
    return static_cast<int>(n);
}

bool TNumerosReferences::DeCote(const TObjet* ASymbole) const
{
    return std::binary_search(m_deCote.begin(), m_deCote.end(), ASymbole);
}

void TNumerosReferences::Compter(const TObjet* ASymbole, int ASens) noexcept
{
    const QStringView nom = NomReference(ASymbole);
    for (TSuivi& s : m_suivis) {
        const int n = NumeroReference(nom, s.Designator, s.Plafond);
        if (!n)
            continue;
        std::uint32_t& nombre = s.Nombres[static_cast<std::size_t>(n)];
        if (ASens < 0 && nombre == 0) {
            // A name that was never counted: the counts no longer say the
            // list; they start again from the names.
            m_suivis.clear();
            return;
        }
        nombre = ASens < 0 ? nombre - 1 : nombre + 1;
        const std::uint64_t bit = std::uint64_t{1} << (n % 64);
        std::uint64_t& mot = s.Pris[static_cast<std::size_t>(n / 64)];
        mot = nombre ? (mot | bit) : (mot & ~bit);
    }
}

void TNumerosReferences::Construire(TSuivi& ASuivi, const TListObjet& AListe) const
{
    ASuivi.Plafond = 2 * (AListe.Count() + 1) + 64;
    const auto taille = static_cast<std::size_t>(ASuivi.Plafond) + 1;
    ASuivi.Nombres.assign(taille, 0);
    ASuivi.Pris.assign((taille + 63) / 64, 0);
    for (const TObjet* o : AListe) {
        if (!o || DeCote(o))
            continue;
        if (const int n = NumeroReference(NomReference(o), ASuivi.Designator, ASuivi.Plafond)) {
            ++ASuivi.Nombres[static_cast<std::size_t>(n)];
            ASuivi.Pris[static_cast<std::size_t>(n / 64)] |= std::uint64_t{1} << (n % 64);
        }
    }
}

int TNumerosReferences::PremierVide(const TSuivi& ASuivi, int ADepuis)
{
    auto w = static_cast<std::size_t>(ADepuis / 64);
    std::uint64_t libres = ~ASuivi.Pris[w] & (~std::uint64_t{0} << (ADepuis % 64));
    while (!libres) {
        if (++w >= ASuivi.Pris.size())
            return 0;
        libres = ~ASuivi.Pris[w];
    }
    const int n = static_cast<int>(w * 64) + std::countr_zero(libres);
    return n <= ASuivi.Plafond ? n : 0;
}

int TNumerosReferences::PremierLibre(const TListObjet& AListe, const QString& ADesignator)
{
    if (m_perdus || m_suspendu)
        return 0;
    auto suivi = std::find_if(m_suivis.begin(), m_suivis.end(),
                              [&](const TSuivi& s) { return s.Designator == ADesignator; });
    if (suivi == m_suivis.end()) {
        if (m_suivis.size() < SuivisMax) {
            m_suivis.emplace_back();
            suivi = m_suivis.end() - 1;
        } else {
            suivi = std::min_element(m_suivis.begin(), m_suivis.end(),
                                     [](const TSuivi& a, const TSuivi& b) { return a.Usage < b.Usage; });
        }
        suivi->Designator = ADesignator;
        suivi->Plafond = 0;
    }
    // The first free number is at most one more than the symbols: past the
    // counts once the list outgrew them.
    if (AListe.Count() + 1 >= suivi->Plafond) {
        try {
            Construire(*suivi, AListe);
        } catch (...) {
            m_suivis.erase(suivi);
            throw;
        }
    }
    suivi->Usage = ++m_usage;
    // The symbols set aside take the numbers their names say now.
    std::vector<int> aPart;
    for (const TObjet* o : m_deCote)
        if (const int n = NumeroReference(NomReference(o), ADesignator, suivi->Plafond))
            aPart.push_back(n);
    int n = PremierVide(*suivi, 1);
    while (n && std::find(aPart.begin(), aPart.end(), n) != aPart.end())
        n = PremierVide(*suivi, n + 1);
    return n;
}

void TNumerosReferences::Ajoutee(const TObjet* ASymbole) noexcept
{
    if (!ASymbole) {
        Changees();
        return;
    }
    if (!m_suivis.empty() && !DeCote(ASymbole))
        Compter(ASymbole, 1);
}

void TNumerosReferences::Retiree(const TObjet* ASymbole) noexcept
{
    if (!ASymbole) {
        Changees();
        return;
    }
    const auto it = std::lower_bound(m_deCote.begin(), m_deCote.end(), ASymbole);
    if (it != m_deCote.end() && *it == ASymbole) {
        m_deCote.erase(it);
        return;
    }
    if (!m_suivis.empty())
        Compter(ASymbole, -1);
}

void TNumerosReferences::Changees() noexcept
{
    m_suivis.clear();
    // The symbols set aside may have gone with the change: they are no
    // longer looked at, and the counts wait for the step's end.
    if (!m_deCote.empty())
        m_perdus = true;
}

void TNumerosReferences::MettreDeCote(const TObjet* ASymbole) noexcept
{
    if (m_perdus || m_suspendu || !ASymbole)
        return;
    const auto it = std::lower_bound(m_deCote.begin(), m_deCote.end(), ASymbole);
    if (it != m_deCote.end() && *it == ASymbole)
        return;
    try {
        m_deCote.insert(it, ASymbole);
    } catch (...) {
        // No room to keep it apart: no counts until the step's end.
        m_suspendu = true;
        m_suivis.clear();
        return;
    }
    if (!m_suivis.empty())
        Compter(ASymbole, -1);
}

void TNumerosReferences::Suspendre() noexcept
{
    m_suspendu = true;
    m_suivis.clear();
}

void TNumerosReferences::Reprendre() noexcept
{
    if (m_perdus || m_suspendu) {
        m_suivis.clear();
        m_deCote.clear();
        m_perdus = false;
        m_suspendu = false;
        return;
    }
    for (const TObjet* o : m_deCote)
        if (!m_suivis.empty())
            Compter(o, 1);
    m_deCote.clear();
}
