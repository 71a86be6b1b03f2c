/*
 * Fills each ApiCurl pointer from the libcurl named by its soname. ResoudreCurl resolves the
 * pointers in order and stops at the first failure, which it reports through e; ChargerApiCurl
 * passes it to ChargerApiUneFois.
 */
#include "core/platform/apicurl.h"

#include "core/platform/bibliothequesdifferees.h"
#include "bibliothequessysteme.h"

namespace {

bool ResoudreCurl(TBibliothequeDifferee& b, ApiCurl& a, QString* e)
{
    return b.Resoudre(a.easy_init, "curl_easy_init", e) && b.Resoudre(a.easy_setopt, "curl_easy_setopt", e)
        && b.Resoudre(a.easy_perform, "curl_easy_perform", e) && b.Resoudre(a.easy_getinfo, "curl_easy_getinfo", e)
        && b.Resoudre(a.easy_cleanup, "curl_easy_cleanup", e)
        && b.Resoudre(a.slist_append, "curl_slist_append", e) && b.Resoudre(a.slist_free_all, "curl_slist_free_all", e);
}

} // namespace

const ApiCurl* ChargerApiCurl(QString* AErreur)
{
    return ChargerApiUneFois<ApiCurl>(QStringLiteral(QV_SONAME_CURL), &ResoudreCurl, AErreur);
}
