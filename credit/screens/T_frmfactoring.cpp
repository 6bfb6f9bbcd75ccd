/*
 * Gathers a customer's cheques into a batch, shows what they cost and what is to be paid, and
 * records them as one document. The batch lives in database rows keyed by workstation, and lote_
 * with the three totals is a copy that abrirLote refreshes after an entry, an exclusion or a
 * recording. The grid, the printed listing and the empty-batch tests work from that copy.
 * Recording takes two steps: btProcessarClick offers the classes in a panel, or goes straight on
 * when there are none, and btConfirmarClick asks for confirmation and writes.
 */
#include "credit/screens/T_frmfactoring.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_frmlcfact.h"
#include "platform/db/Connection.h"
#include "platform/report/TextReport.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmfactoring::T_frmfactoring(const DataSet& cliente, QWidget* owner) : ui::Form(owner), sessao_(sessaoAtual())
{
    setObjectName(QStringLiteral("T_frmfactoring"));
    setWindowTitle(QStringLiteral("Factoring"));
    // Only the code and name of the first row are kept; an empty dataset leaves cliente_ at its
    // defaults.
    if (!cliente.isEmpty())
        cliente_ = {cliente.field(0, QStringLiteral("codigo")).asInteger(), cliente.field(0, QStringLiteral("nome")).asString()};
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Factoring - Relação de títulos / cheques"), this));
    raiz->addWidget(new QLabel(QString::number(cliente_.codigo) + QStringLiteral(" - ") + cliente_.nome, this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataSetModel(this);
    const QString m = QStringLiteral("#,##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    model_->setColumns({{QStringLiteral("sequencia"), QStringLiteral("Or")},
                        {QStringLiteral("valor"), QStringLiteral("Valor"), m, dir},
                        {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("encargos"), QStringLiteral("Juros"), m, dir},
                        {QStringLiteral("banco"), QStringLiteral("Banco")},
                        {QStringLiteral("agencia"), QStringLiteral("Agência")},
                        {QStringLiteral("contacorrentecheque"), QStringLiteral("C.Corrente")},
                        {QStringLiteral("cheque"), QStringLiteral("Cheque Nr.")},
                        {QStringLiteral("NomeCheque"), QStringLiteral("Nome Cheque")},
                        {QStringLiteral("jurosfactoring"), QStringLiteral("Per.Desc.Fact"), m, dir}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, lote_);
    raiz->addWidget(DBGrid1, 1);
    auto* tot = new QHBoxLayout;
    // Adds a caption and its value label to the totals row and returns the value label, which
    // abrirLote later rewrites.
    auto rotulo = [&](const QString& legenda, const char* nome) {
        tot->addWidget(new QLabel(legenda, this));
        auto* l = new QLabel(QStringLiteral("0.00"), this);
        l->setObjectName(QLatin1String(nome));
        tot->addWidget(l);
        return l;
    };
    lblTotal = rotulo(QStringLiteral("Total R$:"), "lblTotal");
    lblJuros = rotulo(QStringLiteral("Juros R$:"), "lblJuros");
    lblLiquido = rotulo(QStringLiteral("Á Pagar R$:"), "lblLiquido");
    raiz->addLayout(tot);
    PnlFec = new QGroupBox(QStringLiteral("Finalizando"), this);
    PnlFec->setObjectName(QStringLiteral("PnlFec"));
    auto* pf = new QGridLayout(PnlFec);
    pf->addWidget(new QLabel(QStringLiteral("Classificação:"), PnlFec), 0, 0);
    cboclasse = new QComboBox(PnlFec);
    cboclasse->setObjectName(QStringLiteral("cboclasse"));
    pf->addWidget(cboclasse, 0, 1);
    btConfirmar = botaoNomeado(PnlFec, "btConfirmar", QStringLiteral("&Confirmar"));
    btCancelar = botaoNomeado(PnlFec, "btCancelar", QStringLiteral("Cance&lar"));
    pf->addWidget(btConfirmar, 1, 0);
    pf->addWidget(btCancelar, 1, 1);
    // Stays hidden until btProcessarClick has classes to offer.
    PnlFec->hide();
    raiz->addWidget(PnlFec);
    auto* b = new QHBoxLayout;
    btDigitar = botaoNomeado(this, "btDigitar", QStringLiteral("&Digitar"));
    btExcluir = botaoNomeado(this, "btExcluir", QStringLiteral("&Excluir"));
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    btProcessar = botaoNomeado(this, "btProcessar", QStringLiteral("&Processar"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* x : {btDigitar, btExcluir, btImprimir, btProcessar, btFechar})
        b->addWidget(x);
    raiz->addLayout(b);
    connect(btDigitar, &QPushButton::clicked, this, [this] { btDigitarClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(btProcessar, &QPushButton::clicked, this, [this] { btProcessarClick(); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { btConfirmarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { PnlFec->hide(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    // Keeps the focus on the class until one is selected (an index of -1 means none). Moving to
    // btCancelar is let through, otherwise an operator without a valid class could not leave the
    // panel.
    new ui::SaidaDoCampo(cboclasse, [this] {
        if (btCancelar->hasFocus() || cboclasse->currentIndex() >= 0)
            return;
        T_frmMensagens::Mensagem(QStringLiteral("Classificação não encontrada !"), u'C', {mbOk});
        cboclasse->setFocus();
    });
}

void T_frmfactoring::primeiraExibicao()
{
    // Rows another screen left on this workstation are not part of the batch: the operator decides.
    bool outras = false;
    // If this read fails, outras stays false and the operator is not asked to delete anything.
    ui::comErroMostrado([&] { outras = credito::temLinhasForaDoLote(_dm3().ConnecDm3, sessao_.estacao); });
    if (outras && T_frmMensagens::Pergunta(QStringLiteral("Existem lançamentos pendentes de outra tela nesta estação. "
                                                          "Excluir esses lançamentos ?")))
        ui::comErroMostrado([&] { credito::descartarLinhasForaDoLote(_dm3().ConnecDm3, sessao_.estacao); });
    // Comes after the clean-up so that the first view of the batch reflects the operator's answer.
    abrirLote();
    btDigitar->setFocus();
}

// Reloads the batch and its totals from the database and sets the permissions again. Call it after
// any change to the work rows, because the other methods trust lote_ without rereading it.
void T_frmfactoring::abrirLote()
{
    // The open cash register decides first and the missing right then overrides it; in the
    // opposite order, an open register would enable btProcessar again for an operator without the
    // right.
    btProcessar->setEnabled(glb_caixaAberto);
    if (!acesso::temDireito(QStringLiteral("clitrocach"))) {
        btDigitar->setEnabled(false);
        btProcessar->setEnabled(false);
    }
    credito::TotaisFactoring t;
    ui::comErroMostrado([&] {
        lote_ = credito::loteFactoring(_dm3().ConnecDm3, sessao_.estacao);
        t = credito::totaisFactoring(_dm3().ConnecDm3, sessao_.estacao);
    });
    model_->setDataSet(lote_);
    // Kept in members, besides the labels, because btImprimirClick prints them.
    Total = t.total;
    Juros = t.juros;
    Liquido = t.liquido;
    lblTotal->setText(Total.format(u"##0.00"));
    lblJuros->setText(Juros.format(u"##0.00"));
    lblLiquido->setText(Liquido.format(u"##0.00"));
}

// The inner block destroys the entry form before the batch is read again. The reload happens
// however the form was closed, since cheques may have been added before it was cancelled.
void T_frmfactoring::btDigitarClick()
{
    {
        T_frmlcfact f(cliente_.codigo, cliente_.nome, this);
        // This mark ties the rows to the batch; rows of this workstation from other screens are
        // handled in primeiraExibicao.
        f.dpFinanceiro = QStringLiteral("Troca CH");
        f.showModal();
    }
    abrirLote();
}

void T_frmfactoring::btExcluirClick()
{
    if (lote_.recordCount() == 0 || !T_frmMensagens::Pergunta(QStringLiteral("Excluir cheque ?")))
        return;
    // Without a row index, field reads the dataset's current record, so the cheque removed is the
    // current one. The sequence number identifies it together with the workstation.
    const int seq = int(lote_.field(QStringLiteral("sequencia")).asInteger());
    ui::comErroMostrado([&] { credito::excluirChequeFactoring(_dm3().ConnecDm3, sessao_.estacao, seq); });
    abrirLote();
}

// Prepares the class choice and writes nothing itself; an empty batch is ignored silently.
void T_frmfactoring::btProcessarClick()
{
    if (lote_.recordCount() == 0)
        return;
    // Cleared first so that a second click does not list the classes twice.
    cboclasse->clear();
    ui::comErroMostrado([&] {
        const DataSet cl = _dm3().ConnecDm3.select(QStringLiteral("select codigo, descricao from classe where "
                                                                  "codigofilial=:f"),
                                                   {{QStringLiteral("f"), sessao_.filial}});
        // The text must begin with the code, because btConfirmarClick cuts the code back out of
        // it.
        for (int i = 0; i < cl.recordCount(); ++i)
            cboclasse->addItem(cl.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                               cl.field(i, QStringLiteral("descricao")).asString());
    });
    // With no class to choose the panel would be pointless, so recording goes on with an empty
    // class. A failed read also leaves the list empty and comes this way, after its error has been
    // shown.
    if (cboclasse->count() == 0) {
        btConfirmarClick();
        return;
    }
    PnlFec->show();
    cboclasse->setFocus();
}

// Reached from the panel's button or directly from btProcessarClick. The batch is tested again
// because btExcluir still works while the panel is open and may have emptied it.
void T_frmfactoring::btConfirmarClick()
{
    if (lote_.recordCount() == 0 || !T_frmMensagens::Pergunta(QStringLiteral("Lançar cheques ?")))
        return;
    // Takes the code from the item text: "0101 Cheques" gives "0101", and "010 Cheques" gives "010
    // ", trimmed to "010". An empty list gives an empty class.
    const QString classe = cboclasse->currentText().left(4).trimmed();
    try {
        // documento changes only when the recording succeeds. On a DbError the method returns
        // before the panel is hidden, so the operator can try again with the same class.
        documento = credito::gravarLoteFactoring(_dm3().ConnecDm3, sessao_, cliente_, classe);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e),
                                 u'E', {mbOk});
        return;
    }
    PnlFec->hide();
    abrirLote();
}

// Prints the batch as last loaded, on pages of 80 columns by 66 lines, and hands the finished
// report to mostrarImpressao.
void T_frmfactoring::btImprimirClick()
{
    if (lote_.recordCount() == 0)
        return;
    const credito::CabecalhoImpressao cab = credito::cabecalhoImpressao();
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Factoring"));
    // Taken once so that every page carries the same time; the date beside it is the session's,
    // not the clock's.
    const QDateTime agora = QDateTime::currentDateTime();
    // The header and footer lambdas capture by reference, so cab and agora must outlive the
    // report's last page.
    r.setHeader([&](report::TextReport& t) {
        t.print(1, 1, cab.empresa.fantasia, report::Bold | report::Expanded);
        t.printRight(1, 80, QStringLiteral("Data:  ") + sessao_.data.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 1, QStringLiteral("LISTAGEM DE CHEQUES - FACTORING  "), report::Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + agora.toString(QStringLiteral("hh:mm:ss")));
        t.print(3, 1, QString(80, QLatin1Char('=')));
        t.print(4, 1, QStringLiteral("[NOME                           ][CHEQUE ][VALOR ][JUROS][DESC/FACT.][VENCIMENTO"),
                report::Bold | report::Pitch12);
        t.setLine(6);
    });
    r.setFooter([&](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is padded with zeros to three digits: page 2 prints as 002.
        t.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(t.page(), 3, 10, QLatin1Char('0')));
        t.print(64, 1, glb_titulo + QStringLiteral(" - ") + glb_versao, report::Condensed);
    });
    r.open();
    for (int i = 0; i < lote_.recordCount(); ++i) {
        if (r.line() > 61) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
        // One line number is held for the whole row, so that all its columns land on the same
        // line.
        const int l = r.line();
        r.print(l, 2, lote_.field(i, QStringLiteral("NomeCheque")).asString(), report::Condensed);
        r.print(l, 35, lote_.field(i, QStringLiteral("cheque")).asString(), report::Condensed);
        r.printValue(l, 45, QStringLiteral("##0.00"), lote_.field(i, QStringLiteral("valor")).asCurrency(), report::Condensed);
        r.printValue(l, 52, QStringLiteral("##0.00"), lote_.field(i, QStringLiteral("encargos")).asCurrency(),
                     report::Condensed);
        r.printValue(l, 63, QStringLiteral("##0.00%"), lote_.field(i, QStringLiteral("jurosfactoring")).asCurrency(),
                     report::Condensed);
        r.printRight(l, 80, lote_.field(i, QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                     report::Pitch12);
        r.nextLine();
    }
    r.print(r.line(), 1, QStringLiteral("final da impressão--------------------------------------------------------------"));
    r.nextLine();
    const int l = r.line();
    r.print(l, 2, QStringLiteral("Total : "));
    // The totals are those abrirLote loaded, not a sum of the printed rows.
    r.printValue(l, 10, QStringLiteral("##0.00"), Total);
    r.print(l, 25, QStringLiteral("Juros : "));
    r.printValue(l, 35, QStringLiteral("##0.00"), Juros);
    r.print(l, 45, QStringLiteral("à Pagar : "));
    r.printValue(l, 60, QStringLiteral("##0.00"), Liquido);
    r.close();
    credito::mostrarImpressao(r, cab, QStringLiteral("Factoring"));
    // Allows one listing per opening of the screen, as no method here enables the button again. An
    // empty batch returns earlier and leaves it enabled.
    btImprimir->setEnabled(false);
}
