// The program's start, exactly as app/main.cpp makes it, ending after the window's first paint.

#include "firstpaint.h"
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
    FirstPaintQuit quit(&fZelto);
    return app.exec();
}
