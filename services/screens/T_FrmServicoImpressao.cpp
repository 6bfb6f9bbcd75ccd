// The services form: printing a quotation or an order, the delivery of an order, the board display.
#include "services/screens/T_FrmServico.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "core/screens/MolduraSessao.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/Gerencia.h"
#include "services/ImpressaoDocumento.h"
#include "services/screens/ImpressaoOficina.h"
#include "services/screens/T_frmVisualizaServicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using oficina::Tipo;

// Opens the print panel belonging to the tab's document; imprimirDocumento later reads the options
// chosen there. The quotation's panel has its marks cleared on each opening, while the order's
// panel is shown as it was left.
void T_FrmServico::btnImprimirClick(AbaDocumento& a)
{
    PainelImpressaoOficina* p = a.tipo == Tipo::Orcamento ? pnlImprimirOrc : pnlImprimirServ;
    if (a.tipo == Tipo::Orcamento)
        p->desmarcarTodas();
    p->show();
    p->chkCodigo->setFocus();
}

namespace {

// The date a date box holds, "" when it holds none (its mask's separators alone).
QString dataDoCampo(const QLineEdit* e)
{
    // Validity is left to the date parse, so impossible dates are dropped as well: "31/02/2024"
    // gives "", while "05/03/2024" comes back as typed.
    const QString t = e->text().trimmed();
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid() ? t : QString();
}

} // namespace

// Prints the document open on the tab. Header, names and discounts are taken from the screen,
// while items, client, company and (for an order) closing and payments are read from the database.
// Whatever happens to the print, the method ends by closing the panel and opening the document
// again.
void T_FrmServico::imprimirDocumento(AbaDocumento& a)
{
    const bool o = a.tipo == Tipo::Orcamento;
    PainelImpressaoOficina* painel = o ? pnlImprimirOrc : pnlImprimirServ;
    const QString lembrado = a.numero->text();
    // Number and text are kept before the dialogs run, because the last lines restore the tab from
    // them. Zero means that no document is open: then nothing is printed or reopened.
    const int numero = a.aberto;
    if (numero > 0) {
        // Without printer options the report is skipped, but control still reaches the closing
        // lines below.
        if (const auto opcoes = report::configurarImpressora(opcoesImpressaoDaEstacao(), this)) {
            DocumentoOficina d;
            d.tipo = a.tipo;
            d.numero = lembrado;
            d.abertura = dataDoCampo(a.abertura);
            d.data2 = dataDoCampo(a.data2);
            d.usuario = a.usuario->text();
            d.vendedor = a.vendedor->currentText();
            d.item1 = a.item1->text();
            d.item2 = a.item2->text();
            d.item3 = a.item3->text();
            d.codCliente = a.codCliente->text();
            d.nomeCliente = a.nomeCliente->text();
            d.totPecas = a.totais.pecas;
            d.totServicos = a.totais.servicos;
            d.subtotal = a.totais.bruto();
            // A discount or total that cannot be read as an amount is printed as zero instead of
            // stopping the print.
            d.descPecas = Currency::parse(a.descPecas->text()).value_or(Currency());
            d.descServicos = Currency::parse(a.descServ->text()).value_or(Currency());
            d.total = Currency::parse(a.total->text()).value_or(Currency());
            const QString texto = memGarantia->toPlainText();
            // Splitting an empty text would give a list with one empty string, so the warranty
            // stays without lines instead.
            if (!texto.isEmpty())
                d.garantia = texto.split(QLatin1Char('\n'));
            // All the reads share one guarded block: if one fails, lido is false and no report is
            // built from a half-filled document.
            const bool lido = ui::comErroMostrado([&] {
                Connection& c = _dm12().connection();
                d.itens = oficina::itensParaImpressao(c, a.tipo, numero, glb_filial);
                d.cliente = oficina::clienteParaImpressao(c, a.codCliente->text());
                d.empresa = oficina::empresaParaImpressao(c, glb_filial);
                if (!o) {
                    d.fechamento = oficina::fechamentoDaOrdem(c, numero, glb_filial);
                    // Needs the closing read on the line before, whose documento selects the
                    // payments.
                    d.pagamentos = oficina::pagamentosDoDocumento(c, glb_filial, d.fechamento.documento);
                }
            });
            if (lido) {
                report::Moldura m = molduraDaSessao(o ? QStringLiteral("Orçamento ") + lembrado
                                                      : QStringLiteral("Ordem de Serviço ") + lembrado,
                                                    glb_filial);
                m.acentos = report::TextReport::Accents::Keep;
                const report::TextReport r = relatorioOficina(d, painel->opcoes(), m);
                report::mostrarRelatorio(r, *opcoes, this);
            }
        }
    }
    paginas->setCurrentWidget(a.pagina);
    a.numero->setText(lembrado);
    painel->hide();
    if (numero > 0)
        abrirDocumento(a, numero);
}

void T_FrmServico::txtentregaservEnter()
{
    // The list is filled again on each entry, so it follows the branch's current employees.
    ui::comErroMostrado(
        [&] { ui::encherLista(cboEntrega, oficina::funcionariosPrimeiroNome(_dm12().connection(), glb_filial)); });
}

void T_FrmServico::paginaServicoShow()
{
    // Starts as false, so a failed reading of the right leaves the button hidden.
    bool gerente = false;
    ui::comErroMostrado([&] { gerente = acesso::temDireito(QStringLiteral("gerente")); });
    btnGravarEntrega->setVisible(gerente);
}

void T_FrmServico::btnGravarEntregaClick()
{
    if (!serv.aberto)
        return;
    const QDate data = QDate::fromString(dtEntrega->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    ui::comErroMostrado([&] {
        oficina::gravarEntrega(_dm12().connection(), serv.aberto, glb_filial, cboEntrega->currentText(), data);
    });
}

void T_FrmServico::btnAtivarVisualizacaoClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja ativar o modo de visualização?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    // The way out is told beforehand, because showModal keeps control until the display is closed.
    T_frmMensagens::Mensagem(QStringLiteral("Para sair pressione ALT+F4!"), QLatin1Char('I'), {mbOk});
    T_frmVisualizaServicos v(this);
    v.showModal();
}
