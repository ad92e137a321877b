#include "imagetransfer.h"
#include "pixels.h"
#include "previewapplication.h"
#include "tfzelto.h"

int main(int argc, char *argv[])
{
    UseDesignedPixels();
    UseSocketImageTransfer();
    PreviewApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Card reaction game"));
    app.setDesktopFileName(QStringLiteral("io.github.zelto.Zelto")); // the installed entry, for its icon
    TfZelto fZelto;
    fZelto.show();
    return app.exec();
}
