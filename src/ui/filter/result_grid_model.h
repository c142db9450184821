#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ternivo::ui {

/// The result grid `sg` of the bet filter: 序号 and 号码 of every result, converted when a cell is
/// painted.
class result_grid_model final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Shows these (序号, 号码) rows in place of the previous ones.
    void set_rows(std::vector<std::pair<std::string, std::string>> rows);
    void set_headers(const QString& first, const QString& second);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<std::pair<std::string, std::string>> m_rows;
    std::array<QString, 2> m_headers;
};

} // namespace ternivo::ui
