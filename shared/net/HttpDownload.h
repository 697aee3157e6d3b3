#pragma once

#include "ProxySettings.h"

class HttpClient;

// Clears the client's proxy and, when the program's proxy is on, sets it.
void ApplyProxySettings(HttpClient &client, const TJEVProxyAyar &config);

// Downloads the address into the file: through each system proxy in turn,
// then once with the program's own settings (or directly). The file is
// replaced only by a complete download; never throws.
bool HttpGetToFile(HttpClient &client, const TJEVProxyAyar &config, const QUrl &url,
                   const QString &file);

// Whether the system reports a connection to the internet; false when it
// cannot tell.
bool IsInternetConnected();
// Dial-up connections are the system's business here: nothing to hang up.
bool HangUpAutodial();
