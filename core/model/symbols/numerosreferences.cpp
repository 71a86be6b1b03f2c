#include "core/model/symbols/numerosreferences.h"

#include "core/model/objects/listobjet.h"
#include "core/model/symbols/symbole.h"

#include <algorithm>
#include <bit>

namespace {

// The name of an entry; none for an entry that is no symbol, which takes
// no number.
QStringView NomReference(const TObjet* ASymbole)
{
    const auto* s = dynamic_cast<const TSymbole*>(ASymbole);
    return s ? s->Champ[1].Text.Vue() : QStringView();
}

// Past this, a number is never the first free one: a list holds fewer symbols.
constexpr int NumeroMax = 1 << 30;

bool ChiffreAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The prefix of a name and the number after it, when the name ends in
// digits written as QString::number writes a number of 1 to NumeroMax.
bool Decouper(QStringView ANom, QStringView& APrefixe, int& ANumero)
{
    qsizetype debut = ANom.size();
    while (debut > 0 && ChiffreAscii(ANom[debut - 1]))
        --debut;
    if (debut == ANom.size() || ANom[debut] == u'0')
        return false;
    long long n = 0;
    for (qsizetype i = debut; i < ANom.size(); ++i) {
        n = n * 10 + (ANom[i].unicode() - u'0');
        if (n > NumeroMax)
            return false;
    }
    APrefixe = ANom.first(debut);
    ANumero = static_cast<int>(n);
    return true;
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

void TNumerosReferences::Oublier() noexcept
{
    m_prefixes.clear();
    m_cleDerniere = nullptr;
    m_dernier = nullptr;
    m_comptes = false;
}

void TNumerosReferences::Ajouter(TPrefixe& APrefixe, int ANumero)
{
    ++APrefixe.Noms;
    const std::size_t bits = APrefixe.Pris.size() * 64;
    const auto n = static_cast<std::size_t>(ANumero);
    // A number within twice the names may well be the first free one some
    // day: it gets its bit. The others wait beside, in order.
    if (n >= bits && n < 2 * (static_cast<std::size_t>(APrefixe.Noms) + 1) + 64) {
        const std::size_t mots = std::max(2 * APrefixe.Pris.size(), n / 64 + 1);
        APrefixe.Pris.resize(mots, 0);
        for (auto it = APrefixe.Autres.lower_bound(static_cast<int>(bits));
             it != APrefixe.Autres.end() && static_cast<std::size_t>(it->first) < mots * 64;) {
            const auto k = static_cast<std::size_t>(it->first);
            APrefixe.Pris[k / 64] |= std::uint64_t{1} << (k % 64);
            if (it->second > 1) {
                --it->second;
                ++it;
            } else {
                it = APrefixe.Autres.erase(it);
            }
        }
    }
    if (n < APrefixe.Pris.size() * 64) {
        std::uint64_t& mot = APrefixe.Pris[n / 64];
        const std::uint64_t bit = std::uint64_t{1} << (n % 64);
        if (mot & bit)
            ++APrefixe.Autres[ANumero];
        else
            mot |= bit;
    } else {
        ++APrefixe.Autres[ANumero];
    }
}

bool TNumerosReferences::Oter(TPrefixe& APrefixe, int ANumero)
{
    const auto n = static_cast<std::size_t>(ANumero);
    const auto it = APrefixe.Autres.find(ANumero);
    if (n < APrefixe.Pris.size() * 64) {
        std::uint64_t& mot = APrefixe.Pris[n / 64];
        const std::uint64_t bit = std::uint64_t{1} << (n % 64);
        if (!(mot & bit))
            return false;
        if (it == APrefixe.Autres.end())
            mot &= ~bit;
        else if (--it->second == 0)
            APrefixe.Autres.erase(it);
    } else {
        if (it == APrefixe.Autres.end())
            return false;
        if (--it->second == 0)
            APrefixe.Autres.erase(it);
    }
    --APrefixe.Noms;
    return true;
}

void TNumerosReferences::Compter(const TObjet* ASymbole, int ASens) noexcept
{
    if (!m_comptes)
        return;
    QStringView prefixe;
    int n = 0;
    if (!Decouper(NomReference(ASymbole), prefixe, n))
        return;
    try {
        if (!m_dernier || *m_cleDerniere != prefixe) {
            auto it = m_prefixes.find(prefixe);
            if (it == m_prefixes.end()) {
                if (ASens < 0) {
                    // A name that was never counted: the counts no longer
                    // say the list; they start again from the names.
                    Oublier();
                    return;
                }
                it = m_prefixes.try_emplace(prefixe.toString()).first;
            }
            m_cleDerniere = &it->first;
            m_dernier = &it->second;
        }
        if (ASens > 0)
            Ajouter(*m_dernier, n);
        else if (!Oter(*m_dernier, n))
            Oublier();
    } catch (...) {
        // No room to count it: counted again from the names when asked.
        Oublier();
    }
}

void TNumerosReferences::Construire(const TListObjet& AListe) noexcept
{
    Oublier();
    m_comptes = true;
    for (const TObjet* o : AListe) {
        if (o && !DeCote(o))
            Compter(o, 1);
        if (!m_comptes)
            return;
    }
}

int TNumerosReferences::PremierVide(const TPrefixe& APrefixe, int ADepuis)
{
    auto n = static_cast<std::size_t>(ADepuis);
    const std::size_t mots = APrefixe.Pris.size();
    if (n < mots * 64) {
        std::size_t w = n / 64;
        std::uint64_t libres = ~APrefixe.Pris[w] & (~std::uint64_t{0} << (n % 64));
        while (!libres && ++w < mots)
            libres = ~APrefixe.Pris[w];
        if (libres)
            return static_cast<int>(w * 64) + std::countr_zero(libres);
        n = mots * 64;
    }
    for (auto it = APrefixe.Autres.lower_bound(static_cast<int>(n));
         it != APrefixe.Autres.end() && static_cast<std::size_t>(it->first) == n; ++it)
        ++n;
    return static_cast<int>(n);
}

int TNumerosReferences::PremierLibre(const TListObjet& AListe, const QString& ADesignator)
{
    if (m_perdus || m_suspendu)
        return 0;
    // "R1" takes 2 from "R12", which is counted under "R" as 12.
    if (!ADesignator.isEmpty() && ChiffreAscii(ADesignator.back()))
        return 0;
    if (!m_comptes)
        Construire(AListe);
    if (!m_comptes)
        return 0;
    // The symbols set aside take the numbers their names say now.
    std::vector<int> aPart;
    for (const TObjet* o : m_deCote)
        if (const int n = NumeroReference(NomReference(o), ADesignator, NumeroMax))
            aPart.push_back(n);
    const auto libre = [&](int n) { return std::find(aPart.begin(), aPart.end(), n) == aPart.end(); };
    const auto it = m_prefixes.find(QStringView(ADesignator));
    if (it == m_prefixes.end()) {
        int n = 1;
        while (!libre(n))
            ++n;
        return n;
    }
    int n = PremierVide(it->second, 1);
    while (!libre(n))
        n = PremierVide(it->second, n + 1);
    return n;
}

void TNumerosReferences::Ajoutee(const TObjet* ASymbole) noexcept
{
    if (!ASymbole) {
        Changees();
        return;
    }
    if (m_comptes && !DeCote(ASymbole))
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
    Compter(ASymbole, -1);
}

void TNumerosReferences::Changees() noexcept
{
    Oublier();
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
        Oublier();
        return;
    }
    Compter(ASymbole, -1);
}

void TNumerosReferences::Suspendre() noexcept
{
    m_suspendu = true;
    Oublier();
}

void TNumerosReferences::Reprendre() noexcept
{
    if (m_perdus || m_suspendu) {
        Oublier();
        m_deCote.clear();
        m_perdus = false;
        m_suspendu = false;
        return;
    }
    for (const TObjet* o : m_deCote)
        Compter(o, 1);
    m_deCote.clear();
}
