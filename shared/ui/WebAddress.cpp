/*
 * Lets only http and https addresses with a host through to the opener: the replacement when one
 * is set, otherwise the desktop's browser.
 */
#include "WebAddress.h"

#include <QDesktopServices>

namespace {

WebAddressOpener &opener()
{
    // Created at the first call and kept until the program ends.
    static WebAddressOpener current;
    return current;
}

} // namespace

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenWebAddress(const QUrl &url)
{
    if (!IsWebAddress(url))
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void SetWebAddressOpener(WebAddressOpener replacement)
{
    opener() = std::move(replacement);
}
