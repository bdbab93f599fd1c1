#pragma once
// The style configuration dialog: one grid row per dungeon style, with its name, its
// generator program and its style inifile.
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include "gui/tool_dialog.h"

namespace dg {

// A grid of text cells whose row 0 is a fixed header row above the data rows 1 to
// dataRows. An editor is open on the current cell whenever the grid has the focus,
// and what is typed there is in the cell at once.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int dataRows, const QStringList &headers, QWidget *parent = nullptr);

    // All rows, the header row included.
    int gridRowCount() const { return rowCount() + 1; }
    // Row 0 is the header. A cell that was never filled is empty.
    QString cell(int row, int column) const;
    // A cell outside the grid is left alone.
    void setCell(int row, int column, const QString &text);

protected:
    void focusInEvent(QFocusEvent *e) override;
};

} // namespace dg

class TfrmConfig : public dg::ToolDialog {
    Q_OBJECT
public:
    explicit TfrmConfig(QWidget *parent = nullptr);

    dg::StringGrid *stgDungeonStyles;
};
