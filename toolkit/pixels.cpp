/*
 * Works through the process environment, which Qt reads while the application object is set up.
 */
#include "pixels.h"

#include <QByteArray>
#include <QtGlobal>

void UseDesignedPixels()
{
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArrayLiteral("0"));
}
