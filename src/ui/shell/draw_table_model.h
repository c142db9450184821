#pragma once

#include <QAbstractTableModel>

#include <cstddef>

namespace ternivo::shell {
class app_session;
class data_maintenance;
} // namespace ternivo::shell

namespace ternivo::ui {

/// The draw table as a two-column grid model, `qs` "期数" and `hm` "开奖数据", reading the live
/// rows of the session's table (no copy). While bound it follows every change of the table; cell
/// edits go through the data-maintenance logic, which validates them.
class draw_table_model final : public QAbstractTableModel {
    Q_OBJECT
  public:
    draw_table_model(shell::app_session& session, shell::data_maintenance& logic, QObject* parent = nullptr);
    ~draw_table_model() override;

    /// Shows the table and follows its changes.
    void bind();
    /// Shows nothing and stops following the table.
    void unbind();
    /// Stops following the table but keeps showing the rows as they were; bind() follows it again.
    void hold();
    bool is_bound() const { return m_subscription != 0; }
    /// True while a value typed into a cell is being written (the cell's editor is still open).
    bool committing_cell_edit() const { return m_committing; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    /// The table changed; the grid rows were reloaded.
    void reloaded();
    /// A cell edit was refused; `message` says why.
    void edit_refused(const QString& message);

  private:
    void reload();

    shell::app_session& m_session;
    shell::data_maintenance& m_logic;
    std::size_t m_subscription = 0;
    int m_rows = 0;
    bool m_committing = false;
};

} // namespace ternivo::ui
