#pragma once

#include <QUrl>

#include <functional>

// Addresses from settings go to the browser only when they are web pages:
// an http or https address with a host, never a file, a share or a program.
bool IsWebAddress(const QUrl &url);

// Opens a web address in the desktop's browser; false, and nothing opened,
// for any other address.
bool OpenWebAddress(const QUrl &url);

// Who opens the address; tests put a double in place, empty restores the
// desktop's browser.
using WebAddressOpener = std::function<bool(const QUrl &)>;
void SetWebAddressOpener(WebAddressOpener opener);
