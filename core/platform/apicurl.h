#pragma once
// libcurl's functions that the downloads and the mail use, from the library
// loaded when the first of them runs.

#include <QString>

#include <curl/curl.h>

struct ApiCurl {
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Null with the reason, in French, in AErreur when libcurl cannot be loaded.
const ApiCurl* ChargerApiCurl(QString* AErreur);
