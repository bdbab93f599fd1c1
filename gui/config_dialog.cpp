#include "gui/config_dialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "settings/style_config.h"

namespace dg {

namespace {

// Puts every edit of a cell into the grid at once, so the grid's cells are current
// even while an editor is open (as when the dialog is closed from the keyboard). The
// cell editor takes the keys of the program's other edit fields.
class LiveCommitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->installEventFilter(new EditKeyFilter(line));
            auto *self = const_cast<LiveCommitDelegate *>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }

    // The grid hands every change of a cell back to its open editor; an editor that
    // already shows the text keeps its caret and its undo.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor);
            line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

} // namespace

StringGrid::StringGrid(int dataRows, const QStringList &headers, QWidget *parent)
    : QTableWidget(dataRows, static_cast<int>(headers.size()), parent) {
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(160);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setFixedHeight(24);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setShowGrid(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new LiveCommitDelegate(this));
}

QString StringGrid::cell(int row, int column) const {
    if (row < 0 || row >= gridRowCount() || column < 0 || column >= columnCount())
        return {};
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int row, int column, const QString &text) {
    if (row < 0 || row >= gridRowCount() || column < 0 || column >= columnCount())
        return;
    if (row == 0) {
        if (QTableWidgetItem *header = horizontalHeaderItem(column))
            header->setText(text);
        else
            setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem *it = item(row - 1, column))
        it->setText(text);
    else if (!text.isEmpty())
        setItem(row - 1, column, new QTableWidgetItem(text));
}

void StringGrid::focusInEvent(QFocusEvent *e) {
    QTableWidget::focusInEvent(e);
    // The cell editor is always shown while the grid has the focus.
    if (!currentIndex().isValid())
        setCurrentCell(0, 0);
    if (state() != QAbstractItemView::EditingState)
        edit(currentIndex());
}

} // namespace dg

TfrmConfig::TfrmConfig(QWidget *parent)
    : ToolDialog(QStringLiteral("frmConfig"), tr("Configure supported dungeon styles"), QSize(504, 310),
                 parent) {
    stgDungeonStyles =
        new dg::StringGrid(static_cast<int>(dg::settings::kStyleGridRows),
                           {tr("Dungeon style"), tr("Program name"), tr("Inifile name")}, this);
    stgDungeonStyles->setObjectName(QStringLiteral("stgDungeonStyles"));
    stgDungeonStyles->setAccessibleName(tr("Dungeon styles"));
    stgDungeonStyles->setGeometry(workArea());
    stgDungeonStyles->setFocus();
}
