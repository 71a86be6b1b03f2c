#pragma once
// The roots of every document object. TObjet is the common root of whatever a
// list may hold; TAncetre adds deep copying, TVisible the geometric operations.
// An operation that a class leaves abstract raises EAbstractError when called,
// so a class may be created even where it does not provide every operation.

#include "core/foundation/records.h"
#include "core/platform/exceptions.h"
#include "core/platform/memoireobjets.h"

#include <cstddef>
#include <memory>
#include <new>
#include <typeinfo>

// A copy between objects of unrelated classes.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// How a list that sorts by text compares; the sorts of texts and zones ignore it.
enum TTriAlpha : std::uint8_t { taIgnore, taAlphaB, taAlphaN };

// The root of everything a list holds. Lists free their entries through it.
class TAncetre;
class TAvecFolio;
class TObjet {
public:
    virtual ~TObjet() = default;
    // Every object of every class is made in the pool of document objects
    // and goes back to it: the virtual destructor hands the freeing the
    // size of the class that was made.
    static void* operator new(std::size_t n) { return AllouerObjet(n, alignof(std::max_align_t)); }
    static void* operator new(std::size_t n, std::align_val_t a) { return AllouerObjet(n, static_cast<std::size_t>(a)); }
    static void* operator new(std::size_t, void* p) noexcept { return p; }
    static void operator delete(void* p, std::size_t n) noexcept { LibererObjet(p, n, alignof(std::max_align_t)); }
    static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept
    {
        LibererObjet(p, n, static_cast<std::size_t>(a));
    }
    // This object as a TAncetre, null when it is none: what a list copy asks
    // of each entry, answered without a dynamic cast.
    virtual const TAncetre* CommeAncetre() const { return nullptr; }
    // The same as an object on a sheet: what every analysis asks of every
    // object of a document.
    virtual TAvecFolio* CommeAvecFolio() { return nullptr; }

protected:
    TObjet() = default;
    TObjet(const TObjet&) = default;
    TObjet& operator=(const TObjet&) = default;
};

// A document object that can be copied field by field and duplicated.
class TAncetre : public TObjet {
public:
    // Copies the fields of Source; Source must be of this object's class or a
    // descendant, else EInvalidCast.
    virtual void Assign(const TAncetre& Source);
    // A new object of the same class holding a copy of this one; the caller owns it.
    virtual TAncetre* Dupliquer() const;
    const TAncetre* CommeAncetre() const override { return this; }

protected:
    TAncetre() = default;
    TAncetre(const TAncetre&) = default;
    TAncetre& operator=(const TAncetre&) = default;

    // The source of an Assign as the class T, or EInvalidCast.
    template <typename T>
    static const T& SourceDe(const TAncetre& Source)
    {
        // Most copies are between objects of the same class: that case needs
        // no walk through the hierarchy. A base class's part of a copy meets
        // the same few classes again and again (every wire, every text): the
        // last class found to derive from T is remembered, and passes too.
        const std::type_info& type = typeid(Source);
        if (type == typeid(T))
            return static_cast<const T&>(Source);
        thread_local const std::type_info* derivee = nullptr;
        if (&type == derivee)
            return static_cast<const T&>(Source);
        const T* s = dynamic_cast<const T*>(&Source);
        if (!s)
            ErreurTranstypage();
        derivee = &type;
        return *s;
    }
    // What a Dupliquer returns: ACopie filled from this object by Assign, or by
    // the class's own DupliquerDans. A copy that throws halfway is freed here,
    // never handed out half made nor lost.
    template <typename T>
    T* CopieAssignee(std::unique_ptr<T> ACopie) const
    {
        ACopie->Assign(*this);
        return ACopie.release();
    }
    template <typename T>
    static T* CopieDupliquee(const T& ASource, std::unique_ptr<T> ACopie)
    {
        ASource.DupliquerDans(*ACopie);
        return ACopie.release();
    }
    [[noreturn]] static void ErreurTranstypage();
    [[noreturn]] static void ErreurAbstraite(const char* operation);
};

// A drawable object: it can be scaled, tested against a box, moved, mirrored and
// turned. Coordinates are in hundredths of a millimetre, Y downwards.
class TVisible : public TAncetre {
public:
    // Scales about the origin: multiplies by Coef when Plus, else divides;
    // AdirHV limits the scaling to X, Y or both.
    virtual void Agrandir(double Coef, bool Plus, TDirHV AdirHV);
    // True when the object lies in the box spanned by AA1 and AA2, edges included.
    virtual bool DansRectangle(TPoint AA1, TPoint AA2) const;
    virtual void Deplacer(TPoint Dep);
    // About the vertical line through Paxe when Hori, else about the horizontal one.
    virtual void Miroir2D(TPoint Paxe, bool Hori);
    // About Paxe by Angle degrees, positive clockwise on the screen.
    virtual void Tourner(TPoint Paxe, int Angle);

protected:
    TVisible() = default;
    TVisible(const TVisible&) = default;
    TVisible& operator=(const TVisible&) = default;
};
