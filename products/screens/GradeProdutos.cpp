/*
 * Defines the columns of the product grid and paints its cells. The column list and the
 * GradeColuna values must stay in the same order, because painting finds the mark and the
 * situation of a row by those indices. For each cell it picks a background and a text colour,
 * fills the rectangle itself and leaves the text to QStyledItemDelegate. The destacar_ callback is
 * asked on painting, so a changed answer shows at the next repaint.
 */
#include "products/screens/GradeProdutos.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace produtos {

std::vector<DataSetModel::Column> colunasGrade()
{
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("marcado"), QStringLiteral("Marca"), {}, Qt::AlignCenter},
        {QStringLiteral("codigo"), QStringLiteral("Código"), {}},
        {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
        {QStringLiteral("unidade"), QStringLiteral("Un"), {}},
        {QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat."), QStringLiteral("##0.00"), dir},
        {QStringLiteral("deposito"), QStringLiteral("Dep."), QStringLiteral("##0.00"), dir},
        {QStringLiteral("quantidade"), QStringLiteral("Qtd.Total"), QStringLiteral("##0.00"), dir},
        {QStringLiteral("disponivel"), QStringLiteral("Qtd.Disp"), QStringLiteral("##0.00"), dir},
        {QStringLiteral("precovenda"), QStringLiteral("Preço R$"), QStringLiteral("#,##0.00"), dir},
        {QStringLiteral("codigobarras"), QString(), {}},
        {QStringLiteral("precominimo"), QStringLiteral("Preço Min."), QStringLiteral("#,##0.00"), dir},
        {QStringLiteral("precoatacado"), QStringLiteral("Atacado R$:"), QStringLiteral("#,##0.00"), dir},
        {QStringLiteral("situacao"), QStringLiteral("Situação"), {}},
        {QStringLiteral("qtdretida"), QStringLiteral("Qtd.Ret"), QStringLiteral("##0.00"), dir},
        {QStringLiteral("qtdvencidos"), QStringLiteral("Venc/Dev"), QStringLiteral("##0.00"), dir},
        {QStringLiteral("qtdprevenda"), QStringLiteral("Qtd.Pre-venda"), QStringLiteral("##0.00"), dir},
        {QStringLiteral("qtdaentregar"), QStringLiteral("Qtd.Entrega Dep."), QStringLiteral("##0.00"), dir},
    };
}

void DelegateProdutos::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QAbstractItemModel* m = index.model();
    const QString marcado = m->index(index.row(), ColMarca).data().toString();
    const QString situacao = m->index(index.row(), ColSituacao).data().toString();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QColor fundo;
    QColor texto = Qt::black;
    const bool selecionada = option.state & QStyle::State_Selected;
    // Selection comes before highlighting: a marked row that is also selected gets the selection
    // colour and not the dark one.
    if (selecionada) {
        fundo = DataSetModel::selectedColour();
    } else if (marcado == QLatin1String("X") && destacar_ && destacar_()) {
        fundo = QApplication::palette().color(QPalette::Dark);
        texto = Qt::white;
    } else {
        // Rows count from 0 and records from 1, so row 0 is record 1 and takes the odd colour.
        fundo = index.row() % 2 == 0 ? DataSetModel::oddColour() : DataSetModel::evenColour();
    }
    // This comes after the background choice and replaces its text colour, so blue also wins on
    // highlighted and selected rows.
    if (situacao == QStringLiteral("Promoção") || index.column() == ColMarca)
        texto = Qt::blue;
    if (index.column() == ColQtdTotal || index.column() == ColPreco)
        opt.font.setBold(true);
    painter->fillRect(opt.rect, fundo);
    // If the state stayed on, the style would draw its own highlight over the colour just filled.
    opt.state &= ~QStyle::State_Selected;
    opt.backgroundBrush = fundo;
    opt.palette.setColor(QPalette::Text, texto);
    QStyledItemDelegate::paint(painter, opt, index);
}

} // namespace produtos
