/*
 * Shows a customer's received documents with their totals and, from the selected row, drives the
 * reversal, the reprint and the payment breakdown; the whole list can also be printed. The first
 * display runs FormShow, which loads rows and totals through abrirLista. A reversal takes two
 * clicks: BitEstornarClick checks the row, keeps the outcome in the working fields and opens the
 * remark panel, then btnConfirmarClick reverses the document kept in DocEstorno. What the
 * statement window must know afterwards is written straight into its flags through extrato_.
 */
#include "credit/screens/T_FrmContasPg.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Estorno.h"
#include "credit/Servicos.h"
#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_frmFormaPagamento.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The labels start as "0.00" in the constructor, the same shape this pattern gives a zero total.
QString mascara(Currency v)
{
    return v.format(u"###,###,##0.00");
}
} // namespace

// The statement window is both the owner of this form and the source of the customer, so extrato
// must be a live window: it is read here and written by later handlers. Code and name are taken
// once and do not follow a later change of customer there.
T_FrmContasPg::T_FrmContasPg(T_frmcrdextrato* extrato)
    : ui::Form(extrato), extrato_(extrato), sessao_(sessaoAtual())
{
    setObjectName(QStringLiteral("T_FrmContasPg"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    Codcliente = extrato->codigoCliente();
    const DataSet& cli = extrato->clienteAtual();
    nome_ = cli.hasField(QStringLiteral("nome")) ? cli.field(0, QStringLiteral("nome")).asString() : QString();

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = rotuloTitulo(QStringLiteral("Valores Quitados"), this);
    titulo->setStyleSheet(QStringLiteral("background: black; color: white;"));
    raiz->addWidget(titulo);
    lblCliente = new QLabel(this);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    raiz->addWidget(lblCliente);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataSetModel(this);
    const QString m = QStringLiteral("#,##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    // The first string of each entry is the field name in the rows of
    // credito::documentosRecebidos, so renaming a field in that query means changing it here too.
    // The money columns share the format m and the right alignment dir.
    model_->setColumns({{QStringLiteral("documento"), QStringLiteral("Doc.")},
                        {QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("totalbruto"), QStringLiteral("Total"), m, dir},
                        {QStringLiteral("desconto"), QStringLiteral("Desconto"), m, dir},
                        {QStringLiteral("total"), QStringLiteral("Liq.Recebido"), m, dir},
                        {QStringLiteral("operador"), QStringLiteral("Operador")},
                        {QStringLiteral("historico"), QStringLiteral("Origem")},
                        {QStringLiteral("tipopagamento"), QStringLiteral("Tipo")},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, lista_);
    raiz->addWidget(DBGrid1, 1);

    auto* tot = new QGridLayout;
    // Each total takes a pair of grid columns, the caption in col * 2 and the figure in col * 2 +
    // 1: col 0 fills grid columns 0 and 1, col 1 fills 2 and 3.
    auto rotulo = [&](int r, int col, const QString& legenda, const char* nome) {
        tot->addWidget(new QLabel(legenda, this), r, col * 2);
        auto* l = new QLabel(QStringLiteral("0.00"), this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tot->addWidget(l, r, col * 2 + 1);
        return l;
    };
    lblBruto = rotulo(0, 0, QStringLiteral("Total Bruto R$:"), "lblBruto");
    lblDesconto = rotulo(1, 0, QStringLiteral("Desconto R$:"), "lblDesconto");
    lblLiquido = rotulo(2, 0, QStringLiteral("Vr.Líquido Rec R$:"), "lblLiquido");
    lblEstorno = rotulo(0, 1, QStringLiteral("Total estorno R$:"), "lblEstorno");
    lblDevolucoes = rotulo(1, 1, QStringLiteral("Total Devoluções R$:"), "lblDevolucoes");
    lblRenegociado = rotulo(2, 1, QStringLiteral("Total renegociado R$:"), "lblRenegociado");
    lblPerdao = rotulo(3, 1, QStringLiteral("Total perdão R$:"), "lblPerdao");
    raiz->addLayout(tot);

    pnlobs = new QGroupBox(QStringLiteral("Observação"), this);
    pnlobs->setObjectName(QStringLiteral("pnlobs"));
    auto* po = new QVBoxLayout(pnlobs);
    MemObs = new QPlainTextEdit(pnlobs);
    MemObs->setObjectName(QStringLiteral("MemObs"));
    // Tab leaves the remark for the buttons instead of typing a tab character into it.
    MemObs->setTabChangesFocus(true);
    po->addWidget(MemObs);
    auto* pb = new QHBoxLayout;
    btnConfirmar = botaoNomeado(pnlobs, "btnConfirmar", QStringLiteral("&Confirmar"));
    BitBtn5 = botaoNomeado(pnlobs, "BitBtn5", QStringLiteral("Cance&lar"));
    pb->addWidget(btnConfirmar);
    pb->addWidget(BitBtn5);
    po->addLayout(pb);
    // Hidden until BitEstornarClick has passed its checks, so Confirmar cannot be clicked before
    // DocEstorno holds a document.
    pnlobs->hide();
    raiz->addWidget(pnlobs);

    auto* botoes = new QHBoxLayout;
    BitEstornar = botaoNomeado(this, "BitEstornar", QStringLiteral("&Estornar"));
    BitEstornar->setToolTip(QStringLiteral("Retorna o débito para o cliente !"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("Reimprimir &Recibo"));
    BitBtn6 = botaoNomeado(this, "BitBtn6", QStringLiteral("&Detalhes Pgt"));
    BitBtn3 = botaoNomeado(this, "BitBtn3", QStringLiteral("&Imprimir Lista"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Sair"));
    for (QPushButton* b : {BitEstornar, BitBtn2, BitBtn6, BitBtn3, BitBtn1})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(BitEstornar, &QPushButton::clicked, this, [this] { BitEstornarClick(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
    resize(860, 560);
}

void T_FrmContasPg::FormShow()
{
    lblCliente->setText(QStringLiteral("Cliente: ") + QString::number(Codcliente) + QStringLiteral("- ") + nome_);
    BitEstornar->setEnabled(glb_caixaAberto != 0);
    // Resets the shared release flag on opening, so a value left by an earlier screen does not
    // carry over into this one.
    glb_liberado = QStringLiteral("N");
    abrirLista();
    DBGrid1->setFocus();
}

// Both queries fill local variables first. The list, DocContEst and the labels change only when
// both succeed, so a failure leaves the former rows and totals together on the screen.
void T_FrmContasPg::abrirLista()
{
    DataSet ds;
    credito::TotaisRecebidos t;
    if (!ui::comErroMostrado([&] {
            ds = credito::documentosRecebidos(_dm3().ConnecDm3, Codcliente);
            t = credito::totaisRecebidos(_dm3().ConnecDm3, Codcliente);
        }))
        return;
    lista_ = ds;
    model_->setDataSet(lista_);
    // The last row is the reference document for the reversal check, so the order in which the
    // query returns the rows matters. Five rows give ultima 4 and DocContEst the document of the
    // fifth; an empty list gives -1 and DocContEst 0.
    const int ultima = lista_.recordCount() - 1;
    DocContEst = ultima >= 0 ? lista_.field(ultima, QStringLiteral("documento")).asInteger() : 0;
    if (ultima >= 0)
        DBGrid1->setCurrentIndex(model_->index(ultima, 0));
    lblBruto->setText(mascara(t.bruto));
    lblDesconto->setText(mascara(t.desconto));
    lblLiquido->setText(mascara(t.liquido));
    lblEstorno->setText(mascara(t.estorno));
    lblDevolucoes->setText(mascara(t.devolucoes));
    lblRenegociado->setText(mascara(t.renegociado));
    lblPerdao->setText(mascara(t.perdao));
}

// First half of the reversal: nothing is reversed here. Without a valid current row it returns
// silently.
void T_FrmContasPg::BitEstornarClick()
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (r < 0 || r >= lista_.recordCount())
        return;
    credito::VerificacaoEstorno v;
    if (!ui::comErroMostrado([&] { v = credito::verificarEstorno(_dm3().ConnecDm3, sessao_, lista_, r, DocContEst); }))
        return;
    // Message and permission are independent results of the check: a text may be shown and the
    // reversal still go on, and only prosseguir false stops it.
    if (!v.mensagem.isEmpty()) {
        QApplication::beep();
        T_frmMensagens::Mensagem(v.mensagem, v.tipo, {mbOk});
    }
    if (!v.prosseguir)
        return;
    // Kept in members because the confirmation comes with a later click. btnConfirmarClick works
    // on DocEstorno and not on the grid, so moving to another row while the remark is typed does
    // not change the document reversed.
    devolucao = v.devolucao;
    Controle = v.controle;
    DocEstorno = v.documento;
    OperEst = v.operador;
    // The operator counts as his own releaser by default. This comes before the test of the right,
    // since someone who holds cliestornar never reaches pedirLiberacao and btnConfirmarClick still
    // passes glb_operadorLiberacao on.
    glb_operadorLiberacao = glb_operador;
    if (!acesso::temDireito(QStringLiteral("cliestornar"))) {
        acesso::PedidoRemoto p;
        p.cliente = true;
        p.codCli = QString::number(Codcliente);
        p.descCli = nome_;
        if (!acesso::pedirLiberacao(QStringLiteral("cliestornar"), QStringLiteral("Estorno da parcela do cliente"), p))
            return;
    }
    pnlobs->show();
    MemObs->setFocus();
}

// Second half of the reversal. A remark of blanks only is refused and the panel stays open for
// another try; an accepted one is passed on as typed, without trimming.
void T_FrmContasPg::btnConfirmarClick()
{
    if (!T_frmMensagens::Mensagem(glb_operador + QStringLiteral(", confirma Estorno ?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    if (MemObs->toPlainText().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Observação é obrigatória !"), QLatin1Char('I'), {mbOk});
        MemObs->setFocus();
        return;
    }
    BitEstornar->setEnabled(false);
    // Raised before the attempt, so the statement window finds them set whatever the outcome of
    // the call.
    extrato_->refazer = true;
    extrato_->Estornado = true;
    // The reversal goes through ConnecDM2, while the list and totals are read through ConnecDm3.
    // On failure the form stays open with the remark still in place; on success it closes, so the
    // list is not loaded again here.
    if (!ui::comErroMostrado([&] {
            credito::estornarQuitacao(_dm2().ConnecDM2, sessao_, DocEstorno, Codcliente, glb_operadorLiberacao,
                                      MemObs->toPlainText());
        }))
        return;
    T_frmMensagens::Mensagem(QStringLiteral("Estorno realizado com sucesso !"), QLatin1Char('I'), {mbOk});
    close();
}

// Only hides the panel. The remark typed so far stays in MemObs, and the working fields stay until
// the next BitEstornarClick overwrites them.
void T_FrmContasPg::BitBtn5Click()
{
    pnlobs->hide();
    DBGrid1->setFocus();
}

// refazer is set before the selection is tested, so the statement refreshes even when no row was
// chosen.
void T_FrmContasPg::BitBtn2Click()
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    extrato_->refazer = true;
    if (r < 0 || r >= lista_.recordCount()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum documento selecionado para reimpressão !"), QLatin1Char('I'),
                                 {mbOk});
        return;
    }
    // The field is read as a 64-bit number and narrowed because reimprimirRecibo takes an int, so
    // document numbers must fit in 32 bits.
    const int doc = int(lista_.field(r, QStringLiteral("documento")).asInteger());
    ui::comErroMostrado([&] { credito::servicos().reimprimirRecibo(this, doc); });
    // Runs whether or not the reprint raised an error, as the result of comErroMostrado is not
    // tested above.
    extrato_->BitReceber->setEnabled(false);
}

void T_FrmContasPg::BitBtn6Click()
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (r < 0 || r >= lista_.recordCount())
        return;
    T_frmFormaPagamento f(this);
    // Must be set before showModal, which does not return until the dialog closes.
    f.documento = lista_.field(r, QStringLiteral("documento")).asInteger();
    f.showModal();
}

void T_FrmContasPg::BitBtn3Click()
{
    if (lista_.recordCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum documento na grade!"), QLatin1Char('E'), {mbOk});
        return;
    }
    // abrirLista keeps the totals only as label text, so the figures for the report are read from
    // the database again; the rows are those already in the grid.
    credito::TotaisRecebidos t;
    if (!ui::comErroMostrado([&] { t = credito::totaisRecebidos(_dm3().ConnecDm3, Codcliente); }))
        return;
    const credito::CabecalhoImpressao cab = credito::cabecalhoImpressao();
    // The customer goes in as code, hyphen and name, so code 15 gives "15-" followed by the name.
    report::TextReport r = credito::relatorioContasPagas(cab, QString::number(Codcliente) + QLatin1Char('-') + nome_,
                                                         lista_, t);
    credito::mostrarImpressao(r, cab, QStringLiteral("Documentos Pagos"));
}
