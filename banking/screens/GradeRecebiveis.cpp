/*
 * Gives the cheque and card registers their common pieces: column definitions, grid set-up, the
 * list of row ids, the OK-only message and the remark window. The column lists are plain values
 * that a form hands to its DataSetModel; prepararGrade then ties that model to the view. Nothing
 * is kept here between calls, so the functions can be used in any order.
 */
#include "banking/screens/GradeRecebiveis.h"

#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace banking {

namespace grade_recebiveis {

// The mask decides the alignment too: a column given one, such as "##0.00", is taken as numeric
// and right-aligned, and one without keeps the default alignment. Titles are read as UTF-8 because
// they carry accents; field names and masks are plain Latin-1.
DataSetModel::Column col(const char* campo, const char* titulo, const char* mascara = "")
{
    DataSetModel::Column c{QString::fromLatin1(campo), QString::fromUtf8(titulo), QString::fromLatin1(mascara)};
    if (*mascara)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace grade_recebiveis

using namespace grade_recebiveis;

// The order here is the order on screen, and the first text of an entry must match a field name of
// the listing's data set.
std::vector<DataSetModel::Column> colunasCheques()
{
    return {col("marcado", "Marca"),
            col("observacao", "Obs.:"),
            col("repassado", "Rep"),
            col("depositado", "Dep"),
            col("semfundo", "Dev"),
            col("cheque", "Cheque"),
            col("vencimento", "Vencimento"),
            col("tipo", "Tipo"),
            col("cliente", "Cliente"),
            col("valorcheque", "Valor", "##0.00"),
            col("documento", "Doc"),
            col("banco", "Banco"),
            col("agencia", "Agência"),
            col("nomecheque", "Nome Cheque"),
            col("data", "Data"),
            col("destinatario", "Destinatário"),
            col("datarepasse", "Data Rep."),
            col("datadevolvido", "Data Dev."),
            col("datadesconto", "Data Dep."),
            col("vencimentooriginal", "1º. Venc."),
            col("dataprorrogacao", "Data. Pro"),
            col("operadorprorrogacao", "Oper.Pror"),
            col("operador", "Operador"),
            col("cpfcheque", "CPF Cheque")};
}

std::vector<DataSetModel::Column> colunasCartoes()
{
    return {col("marcado", "marca"),
            col("cartao", "Cartao"),
            col("numero", "Numero"),
            col("vencimento", "Vencimento"),
            col("depositado", "Recebido"),
            col("valor", "Valor", "##0.00"),
            col("nome", "Nome"),
            col("documento", "Doc."),
            col("datadeposito", "Data Dep."),
            col("historico", "Historico"),
            col("codigofilial", "Filial"),
            col("data", "Data"),
            col("operador", "operador")};
}

void aviso(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

QList<qint64> idsDaLista(const DataSet& d)
{
    // Position i in the result belongs to row i of the data set, duplicates included; an empty
    // listing gives an empty list.
    QList<qint64> l;
    l.reserve(d.recordCount());
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("id")).asInteger();
    return l;
}

void prepararGrade(QTableView* grade, DataSetModel* modelo)
{
    grade->setModel(modelo);
    ui::setupGrid(grade);
    // Set after ui::setupGrid so that this resize mode is the one that stays and the user can drag
    // the column widths.
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// Returns at once, as the window is shown without blocking the form. The caller must not keep the
// pointer past the window's closing, because WA_DeleteOnClose frees it then; if the form goes
// first, it frees the window as its child.
QWidget* mostrarHistorico(QWidget* form, const QString& texto)
{
    auto* w = new QDialog(form, Qt::Tool);
    w->setObjectName(QStringLiteral("Historico"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Visualizando Histórico"));
    w->resize(400, 200);
    // A top-level window is placed in screen coordinates, so the offset within the form has to be
    // converted first.
    w->move(form->mapToGlobal(QPoint(100, 50)));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* memo = new QPlainTextEdit(texto, w);
    memo->setReadOnly(true);
    l->addWidget(memo);
    w->show();
    return w;
}

} // namespace banking
