#include "platform/fonts.h"

#include <QStringList>

namespace fonts {

void installSubstitution()
{
    static const bool done = [] {
        // Liberation Sans and DejaVu Sans are wider; they only serve where PT Sans is missing.
        QFont::insertSubstitutions(QString::fromLatin1(designedFamily),
                                   {QString::fromLatin1(substituteFamily),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)done;
}

QFont designed(double points)
{
    installSubstitution();
    QFont f(QString::fromLatin1(designedFamily));
    f.setPointSizeF(points);
    f.setBold(true);
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

} // namespace fonts
