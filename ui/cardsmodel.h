// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardlog.h"

#include <QAbstractTableModel>

// The cards shown since New as rows, newest last, read from the game's log when shown: a day of
// cards costs no widget items. Rows are appended as the log grows; the last few, whose onsets the
// presentation clock may still report, are told to change.
class CardsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    CardsModel(const game::TCardLog &log, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The log grew by some cards, an onset was reported, or the log was emptied.
    void follow();

    // The widest text each column may show, for its width.
    static QString WidestText(int column);

private:
    const game::TCardLog &log;
    int rows = 0;
};
