/*
 * Supplies the bills grid with its columns, cell texts and colours, and sorts its rows in memory.
 * The view asks ModeloContas::data for a cell, which finds the field by column position and
 * replaces flags and histories with signs; PinturaContas then paints the row colour and takes the
 * text colour from the model. prepararGrade joins the two to a view. ordenado works on a DataSet
 * alone and returns a new one.
 */
#include "payables/screens/ModeloContas.h"

#include "platform/ui/GridDelegate.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <numeric>

namespace payables_telas {

namespace {

// The order here is the column order of the grid, and campo relies on it to turn a column number
// into a field. datadocumento stands twice, so a field name does not point to a single column.
const std::vector<DataSetModel::Column>& colunas()
{
    using C = DataSetModel::Column;
    static const std::vector<C> l = {
        C{QStringLiteral("marcado"), QStringLiteral("Sel."), {}},
        C{QStringLiteral("recebida"), QStringLiteral("Em Maos"), {}},
        C{QStringLiteral("documento"), QStringLiteral("Doc."), {}},
        C{QStringLiteral("nrparcela"), QStringLiteral("Parcela"), {}},
        C{QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("#0.00"), Qt::AlignRight | Qt::AlignVCenter},
        C{QStringLiteral("empresa"), QStringLiteral("Empresa"), {}},
        C{QStringLiteral("datadocumento"), QStringLiteral("Data Doc.:"), {}},
        C{QStringLiteral("vencimento"), QStringLiteral("Vencimento"), {}},
        C{QStringLiteral("quitado"), QStringLiteral("Quitado"), {}},
        C{QStringLiteral("dataPagamento"), QStringLiteral("Pagamento"), {}},
        C{QStringLiteral("cancelado"), QStringLiteral("Cancelado"), {}},
        C{QStringLiteral("setor"), QStringLiteral("Setor"), {}},
        C{QStringLiteral("subsetor"), QStringLiteral("Sub-Setor"), {}},
        C{QStringLiteral("historico"), QStringLiteral("Histórico"), {}},
        C{QStringLiteral("operadorlancamento"), QStringLiteral("Op.Lançamento"), {}},
        C{QStringLiteral("datadocumento"), QStringLiteral("Data Doc"), {}},
        C{QStringLiteral("CodigoFilial"), QStringLiteral("Filial"), {}},
        C{QStringLiteral("usuario"), QStringLiteral("Usuário"), {}},
        C{QStringLiteral("conta"), QStringLiteral("conta"), {}},
        C{QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
        C{QStringLiteral("subconta"), QStringLiteral("subconta"), {}},
        C{QStringLiteral("descricaosubconta"), QStringLiteral("descricaosubconta"), {}},
        C{QStringLiteral("data"), QStringLiteral("Data"), {}},
        C{QStringLiteral("codigocliente"), QStringLiteral("Cod.Cliente"), {}},
        C{QStringLiteral("nomeCliente"), QStringLiteral("Cliente Haver"), {}},
    };
    return l;
}

} // namespace

ModeloContas::ModeloContas(QObject* parent) : DataSetModel(parent)
{
    setColumns(colunas());
}

// A column outside the table, such as the -1 of an invalid index, gives an empty name, which
// matches none of the fields tested in data.
QString ModeloContas::campo(int coluna) const
{
    return coluna >= 0 && coluna < int(colunas().size()) ? colunas()[coluna].field : QString();
}

QVariant ModeloContas::data(const QModelIndex& index, int role) const
{
    const QString c = campo(index.column());
    if (role == Qt::DisplayRole) {
        // The signs depend on the exact value: a lower-case "s" or an empty field draws the empty
        // box. The stored value stays as it is; only the display changes.
        const QString v = DataSetModel::data(index, role).toString();
        if (c == QLatin1String("recebida") || c == QLatin1String("quitado") || c == QLatin1String("cancelado"))
            return v == QLatin1String("S") ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
        if (c == QLatin1String("marcado"))
            return v == QLatin1String("X") ? QStringLiteral("\u2612") : QStringLiteral("\u2610");
        if (c == QLatin1String("historico"))
            return v.trimmed().isEmpty() ? QString() : QStringLiteral("\u270E");
        return v;
    }
    // Strictly before the working date: with dataTrabalho on the 10th, a bill due on the 9th is
    // red and one due on the 10th is not. Until dataTrabalho is set it is an invalid date, and no
    // due date turns red.
    if (role == Qt::ForegroundRole && c == QLatin1String("vencimento")) {
        const QDate d = dataSet().field(index.row(), c).asDate();
        if (d.isValid() && d < dataTrabalho)
            return QColor(Qt::red);
    }
    return DataSetModel::data(index, role);
}

void PinturaContas::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selecionada = option.state & QStyle::State_Selected;
    // Rows count from zero, so the first row, index 0, takes oddColour.
    const QColor fundo = selecionada ? DataSetModel::selectedColour()
                                     : (index.row() % 2 == 0 ? DataSetModel::oddColour() : DataSetModel::evenColour());
    painter->fillRect(opt.rect, fundo);
    // Without this the style would draw its own highlight and highlighted text over the colours
    // chosen here.
    opt.state &= ~QStyle::State_Selected;
    opt.backgroundBrush = fundo;
    const QVariant cor = index.data(Qt::ForegroundRole);
    opt.palette.setColor(QPalette::Text, cor.isValid() ? cor.value<QColor>() : QColor(Qt::black));
    QStyledItemDelegate::paint(painter, opt, index);
}

// The view does not take ownership of the model, so modelo has to outlive its use in the grid. The
// delegate is a child of the grid and goes with it; it is set after ui::setupGrid so that it is
// the one in force.
void prepararGrade(QTableView* grade, ModeloContas* modelo)
{
    grade->setModel(modelo);
    ui::setupGrid(grade);
    grade->setItemDelegate(new PinturaContas(grade));
    grade->setToolTip(QStringLiteral("Clique no título para ordenar a tabela"));
    // Tab leaves the list for the next field, so the buttons below are reached by keys.
    grade->setTabKeyNavigation(false);
}

DataSet ordenado(const DataSet& linhas, const QString& campo)
{
    const int col = linhas.fieldIndex(campo);
    // An unknown field name returns the rows in their present order.
    if (col < 0)
        return linhas;
    std::vector<int> ordem(linhas.recordCount());
    std::iota(ordem.begin(), ordem.end(), 0);
    // Sorts row numbers, not rows: values 30, 10, 10 give the order 1, 2, 0. The stable sort keeps
    // rows with equal values in their earlier order.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const QVariant& x = linhas.value(a, col);
        const QVariant& y = linhas.value(b, col);
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    });
    DataSet r(linhas.fields());
    for (int i : ordem) {
        std::vector<QVariant> linha;
        for (int c = 0; c < linhas.fieldCount(); ++c)
            linha.push_back(linhas.value(i, c));
        r.appendRow(std::move(linha));
    }
    return r;
}

} // namespace payables_telas
