/*
 * Presents service calls in a table where two columns show pictures instead of text. The
 * constructor fixes the column order, and data() replaces the display, decoration and tool tip of
 * those two columns, leaving everything else to the base model. The pictures come from the
 * application's style, so a QApplication must exist before they are requested.
 */
#include "customers/screens/ModeloChamados.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon padrao(QStyle::StandardPixmap p)
{
    return QApplication::style()->standardIcon(p);
}

} // namespace

ModeloChamados::ModeloChamados(QObject* parent) : DataSetModel(parent)
{
    // The order must match the Coluna enum: `concluido` is at index 2, `dialogo` at 5 and
    // `resposta` at 6. Inserting a column before one of these moves the pictures to the wrong
    // place unless the enum changes too.
    setColumns({{QStringLiteral("id"), QStringLiteral("id")},
                {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                {QStringLiteral("concluido"), QStringLiteral("S/N")},
                {QStringLiteral("data"), QStringLiteral("Data")},
                {QStringLiteral("hora"), QStringLiteral("Hora")},
                {QStringLiteral("dialogo"), QStringLiteral("Solicitação")},
                {QStringLiteral("resposta"), QStringLiteral("Resp.")},
                {QStringLiteral("solicitante"), QStringLiteral("Solicitante")},
                {QStringLiteral("operador"), QStringLiteral("Atendente")},
                {QStringLiteral("dataagenda"), QStringLiteral("Data Limite")},
                {QStringLiteral("dataresolucao"), QStringLiteral("Concluido em:")},
                {QStringLiteral("concluidopor"), QStringLiteral("Resolvido por:")}});
}

QIcon ModeloChamados::iconeAberto()
{
    return padrao(QStyle::SP_FileDialogDetailedView);
}

QIcon ModeloChamados::iconeConcluido()
{
    // Composed once, on the first call, and reused for later rows. A later change of style does
    // not reach this picture.
    static const QIcon icone = [] {
        // The call's picture with the check mark drawn over its lower right part.
        QPixmap base = iconeAberto().pixmap(32, 32);
        QPainter p(&base);
        // A 20-pixel mark placed at 12 ends exactly at the 32-pixel edge. Painting is ended before
        // the pixmap is handed to the icon.
        p.drawPixmap(12, 12, padrao(QStyle::SP_DialogApplyButton).pixmap(20, 20));
        p.end();
        return QIcon(base);
    }();
    return icone;
}

QIcon ModeloChamados::iconeResposta()
{
    return padrao(QStyle::SP_FileDialogContentsView);
}

QVariant ModeloChamados::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (index.column() != Estado && index.column() != Resposta))
        return DataSetModel::data(index, role);
    const QString campo = index.column() == Estado ? QStringLiteral("concluido") : QStringLiteral("resposta");
    const QString texto = dataSet().field(index.row(), campo).asString();
    switch (role) {
    // The empty text leaves only the picture in the cell; the field's own text remains available
    // as the tool tip.
    case Qt::DisplayRole:
        return QString();
    case Qt::DecorationRole:
        if (index.column() == Resposta)
            return iconeResposta();
        // Blanks and case are ignored, so " s " counts as concluded. Any other value, an empty one
        // included, shows the open picture.
        return texto.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? iconeConcluido()
                                                                                       : iconeAberto();
    case Qt::ToolTipRole:
        return texto;
    default:
        return DataSetModel::data(index, role);
    }
}
