/*
 * Builds the filter form for the loss and donation report and turns its fields into one
 * FiltroPerdas for the queries. The constructor only creates and wires the widgets;
 * primeiraExibicao then sets the dates and loads the branches. btImprimirClick does the rest in
 * one pass: it checks the right and the required fields, reads lines, totals and branch name, and
 * previews the result. The branch list is read through ConnecDm, while the CFOP description and
 * the report data come through ConnecDm8.
 */
#include "stock/screens/T_frmRelProdPerdas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/ProtocoloPerdas.h"
#include "stock/RelatorioBalanco.h"
#include "stock/RelatorioPerdas.h"
#include "stock/Servicos.h"
#include "stock/screens/ImpressaoPerdas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void avisoRelPerdas(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

} // namespace

T_frmRelProdPerdas::T_frmRelProdPerdas(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Relatório Perdas/Doações"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Relatório Perdas/Doações"), this));
    auto* opcoes = new QGroupBox(QStringLiteral("Opções do produto"), this);
    auto* lo = new QHBoxLayout(opcoes);
    optPerda = new QRadioButton(QStringLiteral("Perda"), opcoes);
    optDoacao = new QRadioButton(QStringLiteral("Doação"), opcoes);
    optCfop = new QRadioButton(QStringLiteral("Por CFOP"), opcoes);
    // setChecked does not emit clicked, so this default does not run the handler connected below;
    // the constructor calls mostrarCfop itself once the CFOP widgets exist.
    optDoacao->setChecked(true);
    for (QRadioButton* o : {optPerda, optDoacao, optCfop}) {
        lo->addWidget(o);
        // The handler uses widgets that are created further down. It listens to clicked, which
        // needs a user action, so it cannot run before the constructor has finished.
        connect(o, &QRadioButton::clicked, this, [this] {
            // The consignment box is cleared by every choice and left so.
            chkConsignados->setChecked(false);
            mostrarCfop();
        });
    }
    lo->addStretch();
    raiz->addWidget(opcoes);
    auto* campos = new QFormLayout;
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setEditable(true);
    cbofilial->setToolTip(QStringLiteral("Selecione uma filial"));
    campos->addRow(QStringLiteral("Filial:"), cbofilial);
    dtInicio = new QDateEdit(this);
    dtFim = new QDateEdit(this);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtFim->setObjectName(QStringLiteral("dtFim"));
    for (QDateEdit* d : {dtInicio, dtFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Fim :"), this));
    periodo->addWidget(dtFim);
    periodo->addStretch();
    campos->addRow(QStringLiteral("Início :"), periodo);
    txtcodigo = campoNomeado(this, "txtcodigo", 20);
    btProduto = botaoNomeado(this, "btProduto", QStringLiteral("..."));
    btProduto->setFixedWidth(28);
    btProduto->setFocusPolicy(Qt::NoFocus);
    lblProduto = new QLabel(this);
    auto* linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(txtcodigo);
    linhaProduto->addWidget(btProduto);
    linhaProduto->addWidget(lblProduto, 1);
    campos->addRow(QStringLiteral("Produto:"), linhaProduto);
    chkTodos = new QCheckBox(QStringLiteral("Mostrar Todos"), this);
    chkTodos->setChecked(true);
    chkConsignados = new QCheckBox(QStringLiteral("Apenas Consignados"), this);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkTodos);
    marcas->addWidget(chkConsignados);
    marcas->addStretch();
    campos->addRow(QString(), marcas);
    txtCFOP = campoNomeado(this, "txtCFOP", 5);
    btCfop = botaoNomeado(this, "btCfop", QStringLiteral("..."));
    btCfop->setFixedWidth(28);
    // Without a focus policy, a click on the button leaves the keyboard focus in the field being
    // edited.
    btCfop->setFocusPolicy(Qt::NoFocus);
    // escolherOperacao is a hook that may be unset, and calling an unset one would throw. It is
    // tested once, here, so a hook installed after the form is built does not enable the button.
    btCfop->setEnabled(bool(estoque::servicos().escolherOperacao));
    lblCfop = new QLabel(this);
    auto* linhaCfop = new QHBoxLayout;
    linhaCfop->addWidget(new QLabel(QStringLiteral("Selecione o CFOP"), this));
    linhaCfop->addWidget(txtCFOP);
    linhaCfop->addWidget(btCfop);
    linhaCfop->addWidget(lblCfop, 1);
    campos->addRow(QString(), linhaCfop);
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    btAjuda = botaoNomeado(this, "btAjuda", QStringLiteral("&Ajuda"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    botoes->addStretch();
    for (QPushButton* b : {btImprimir, btAjuda, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    mostrarCfop();
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelProdPerdas::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // No answer and an empty answer are treated alike: a notice, with the typed code left as it
    // was. The focus moves to the print button in both cases.
    connect(btProduto, &QPushButton::clicked, this, [this] {
        std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
        if (!p || p->isEmpty()) {
            avisoRelPerdas(QStringLiteral("Nenhum produto selecionado !"), u'C');
        } else {
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
            lblProduto->setText(p->field(0, QStringLiteral("descricao")).asString());
        }
        btImprimir->setFocus();
    });
    // Leaving the picker without a choice keeps the current CFOP. setText does not emit
    // editingFinished, so the description has to be filled in here too.
    connect(btCfop, &QPushButton::clicked, this, [this] {
        const DataSet op = estoque::servicos().escolherOperacao(this);
        if (op.isEmpty())
            return;
        txtCFOP->setText(op.field(0, QStringLiteral("codigo")).asString());
        lblCfop->setText(op.field(0, QStringLiteral("descricao")).asString());
    });
    // Runs on Enter or when the field loses the focus. If the lookup throws, setText is not
    // reached and the label keeps its former text, which is also the description sent to the
    // printout.
    connect(txtCFOP, &QLineEdit::editingFinished, this, [this] {
        ui::comErroMostrado([this] { lblCfop->setText(estoque::descricaoCfop(_dm8().ConnecDm8, txtCFOP->text())); });
    });
}

void T_frmRelProdPerdas::primeiraExibicao()
{
    const QDate hoje = relogio::agora().date();
    dtInicio->setDate(hoje);
    dtFim->setDate(hoje);
    DataSet filiais;
    // A failed read leaves filiais empty: the loop adds nothing and the form still opens with the
    // current branch typed in.
    ui::comErroMostrado(
        [&] { filiais = _dm().ConnecDm.select(QStringLiteral("select * from filiais order by codigofilial")); });
    // Each item starts with the branch code because btImprimirClick cuts the filter's code out of
    // the first five characters of this text.
    for (int i = 0; i < filiais.recordCount(); ++i)
        cbofilial->addItem(filiais.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           filiais.field(i, QStringLiteral("descricao")).asString());
    // Must follow the filling: the first item added to an empty combo becomes the current one and
    // would replace this text.
    cbofilial->setEditText(glb_filial);
    cbofilial->setFocus();
}

// Hiding the fields does not clear them, so a CFOP typed earlier reappears when the option is
// chosen again.
void T_frmRelProdPerdas::mostrarCfop()
{
    const bool cfop = optCfop->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(txtCFOP), static_cast<QWidget*>(lblCfop)})
        w->setVisible(cfop);
    btCfop->setVisible(cfop);
}

void T_frmRelProdPerdas::btImprimirClick()
{
    if (!acesso::temDireito(QStringLiteral("relvendas"))) {
        avisoRelPerdas(QStringLiteral("Você não pode visualizar relatórios de vendas !"), u'C');
        return;
    }
    if (cbofilial->currentText().trimmed().isEmpty()) {
        avisoRelPerdas(QStringLiteral("Selecione uma filial !"), u'C');
        cbofilial->setFocus();
        return;
    }
    if (txtcodigo->text().trimmed().isEmpty() && !chkTodos->isChecked()) {
        avisoRelPerdas(QStringLiteral("Digite o código do produto !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    estoque::FiltroPerdas f;
    f.filial = cbofilial->currentText().left(5);
    f.inicio = dtInicio->date();
    f.fim = dtFim->date();
    f.todos = chkTodos->isChecked();
    f.codigo = txtcodigo->text();
    f.porCfop = optCfop->isChecked();
    f.cfop = txtCFOP->text();
    estoque::ImpressaoRelPerdas d;
    // By CFOP, the filter's type and consignment fields stay at their defaults, and Tipo keeps the
    // letter of the last printout by type.
    if (f.porCfop) {
        d.tipo = QStringLiteral("Por CFOP");
    } else {
        // The consignment box wins over the radio buttons: Perda with the box ticked gives "C",
        // not "P". Without the box, Perda gives "P" and Doação gives "D".
        Tipo = chkConsignados->isChecked() ? QStringLiteral("C")
               : optPerda->isChecked()     ? QStringLiteral("P")
                                           : QStringLiteral("D");
        f.tipo = Tipo;
        f.consignados = chkConsignados->isChecked();
        d.tipo = f.consignados ? QStringLiteral("Consignados ") : Tipo;
    }
    estoque::TotaisPerdas t;
    Connection& c = _dm8().ConnecDm8;
    // The three reads share one guard, so a failure in any of them shows the error and stops
    // before a report with lines but no totals could be built. The name printed is that of
    // glb_filial, not of the branch chosen in the combo.
    if (!ui::comErroMostrado([&] {
            d.linhas = estoque::linhasPerdas(c, f);
            t = estoque::totaisPerdas(c, f);
            d.fantasia = estoque::fantasiaDaFilial(c, glb_filial);
        }))
        return;
    if (d.linhas.isEmpty()) {
        avisoRelPerdas(QStringLiteral("Nenhum ítem encontrado !"), u'I');
        return;
    }
    d.operador = glb_operador;
    d.agora = relogio::agora();
    // The heading receives the whole combo text, code and description, whereas the filter used
    // only its first five characters.
    d.filial = cbofilial->currentText();
    d.inicio = f.inicio;
    d.fim = f.fim;
    d.todos = f.todos;
    d.porCfop = f.porCfop;
    d.cfopDescricao = lblCfop->text();
    d.rodapeTitulo = glb_titulo;
    d.rodapeVersao = glb_versao;
    d.custos = t.custos;
    d.customedio = t.customedio;
    d.perdas = t.perdas;
    const report::TextReport r = estoque::imprimirRelatorioPerdas(d);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
}
