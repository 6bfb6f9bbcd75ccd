/*
 * Ties the commission screens to the session and the database: it fills their boxes, builds the
 * listing header, opens the preview and starts a payment. The branch and the operator are read
 * from the globals at the time of each call, so the login must have set them first. A payment
 * looks up the linked sub-account and then hands its presets to a hook the program installs.
 */
#include "sales_reports/screens/ComissaoTelas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/Vendedores.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace comissao {

// Empty until the program assigns it. pagarComissao() tests it first, because calling an empty
// std::function throws.
std::function<void(QWidget*, const PagamentoComissao&)> abrirSangriaComissao;

namespace {

// Lets only Enter and the focus keys through: the branch box of an operator bound to one branch.
class SomenteEnter : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the event before the watched object sees it. Events other than key
    // presses go on untouched.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return !(k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab);
    }
};

} // namespace

// An empty result says only that a sub-account was found; it does not tell whether the withdrawal
// was completed. The lookup runs on the ConnecDm3 connection, while the boxes below are filled
// through ConnecDm.
QString pagarComissao(QWidget* parent, Beneficiario quem, const QString& codigo, const QString& restante,
                      const QString& historico, const std::vector<qint64>& parcelas)
{
    const std::optional<SubcontaComissao> s = subcontaComissao(_dm3().ConnecDm3, glb_filial, quem, codigo);
    if (!s) {
        const QString m = semSubconta(quem);
        T_frmMensagens::Mensagem(m, u'I', {mbOk});
        return m;
    }
    PagamentoComissao p;
    p.valor = restante;
    p.conta = s->textoConta();
    p.subconta = s->textoSubconta();
    p.vendedor = quem == Beneficiario::Vendedor ? codigo.trimmed() : QString();
    p.historico = historico;
    p.parcelas = parcelas;
    if (abrirSangriaComissao)
        abrirSangriaComissao(parent, p);
    return QString();
}

void preencherFiliais(QComboBox* box)
{
    QStringList itens = vendedores::itensFiliais(_dm().ConnecDm, glb_operador, glb_filial);
    // The entry for all branches, when it heads the list, is taken out so that the box offers
    // single branches; todas remembers that it was there.
    const bool todas = !itens.isEmpty() && itens.first() == vendedores::todas();
    if (todas)
        itens.removeFirst();
    const QString atual = box->currentText();
    box->clear();
    box->addItems(itens);
    // Filling an empty box selects its first item, and index -1 clears the edit text. The saved
    // text must therefore be put back last.
    box->setCurrentIndex(-1);
    box->setEditText(atual);
    if (!todas && box->lineEdit() && !box->lineEdit()->findChild<SomenteEnter*>())
        box->lineEdit()->installEventFilter(new SomenteEnter(box->lineEdit()));
}

// The query compares filial as it is given, so it must be the bare branch code without the
// description.
void preencherVendedores(QComboBox* box, const QString& filial, bool todos)
{
    const DataSet d = _dm().ConnecDm.select(QStringLiteral("select codigo, nome from vendedores where codigofilial = :f"
                                                           " and ativo = 'S' order by codigo"),
                                            {{QStringLiteral("f"), filial}});
    const QString atual = box->currentText();
    box->clear();
    if (todos)
        box->addItem(QStringLiteral("Todos"));
    for (int i = 0; i < d.recordCount(); ++i)
        box->addItem(d.value(i, 0).toString() + u' ' + d.value(i, 1).toString());
    box->setCurrentIndex(-1);
    box->setEditText(atual);
}

// The time is taken once here, so the pages of one listing carry the same hour however long the
// printing takes.
Cabecalho cabecalhoDaSessao(const QDate& inicio, const QDate& fim)
{
    Cabecalho h;
    h.fantasia = vendedores::fantasia(_dm().ConnecDm, glb_filial);
    h.operador = glb_operador;
    h.agora = relogio::agora();
    h.inicio = inicio;
    h.fim = fim;
    h.rodapeTitulo = glb_titulo;
    h.rodapeVersao = glb_versao;
    return h;
}

void visualizar(const report::TextReport& r, QWidget* parent)
{
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), parent);
}

} // namespace comissao
