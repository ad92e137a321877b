/*
 * Turns off Qt's X shared memory through the process's environment.
 */
#include "imagetransfer.h"

#include <QByteArray>
#include <QtGlobal>

void UseSocketImageTransfer()
{
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}
