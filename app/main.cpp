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
    TfZelto fZelto;
    fZelto.show();
    return app.exec();
}
