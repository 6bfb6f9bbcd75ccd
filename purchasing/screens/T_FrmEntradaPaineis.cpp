// The entry form's hidden panels: the tax validation, the ICMS bases by CST and the search by invoice
// number.
#include "core/DataModules.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/Entrada.h"
#include "purchasing/Parceiros.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmEntrada.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

// Builds the three panels once, as hidden children of the form that are not put in a layout here.
// That is why btVerificarClick, mostrarBasesPorCst and abrirPelaNota each size, place, show and
// raise their own panel. Those methods use the widget pointers set here without a check, so this
// must run before them.
void T_FrmEntrada::montarPaineis()
{
    pnlValidacao = new QFrame(this);
    pnlValidacao->setObjectName(QStringLiteral("pnlValidacao"));
    pnlValidacao->setFrameShape(QFrame::Box);
    pnlValidacao->setAutoFillBackground(true);
    auto* g = new QGridLayout(pnlValidacao);
    g->addWidget(new QLabel(QStringLiteral("Validação Tributária"), pnlValidacao), 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Cabeçalho"), pnlValidacao), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Íitens"), pnlValidacao), 1, 2);
    // Builds one line of the validation grid. The widgets come in as references to pointers, so
    // that the form's own members are set and btVerificarClick can fill them later.
    auto linha = [&](int l, const QString& rotulo, QCheckBox*& chk, QLineEdit*& cab, QLineEdit*& itens,
                     QPushButton*& ajuda) {
        chk = new QCheckBox(rotulo, pnlValidacao);
        // Disabled so that the user cannot tick it: the tick is a result, and setChecked in
        // btVerificarClick still works on a disabled box.
        chk->setEnabled(false);
        cab = new QLineEdit(pnlValidacao);
        cab->setReadOnly(true);
        itens = new QLineEdit(pnlValidacao);
        itens->setReadOnly(true);
        ajuda = new QPushButton(QStringLiteral("?"), pnlValidacao);
        g->addWidget(chk, l, 0);
        g->addWidget(cab, l, 1);
        g->addWidget(itens, l, 2);
        g->addWidget(ajuda, l, 3);
        // The button pointer is captured by value, since the parameter ajuda is gone once linha
        // returns. The tooltip is read at the click, so the message is the one the last validation
        // left there.
        connect(ajuda, &QPushButton::clicked, this, [this, ajuda] { aviso(ajuda->toolTip(), u'C'); });
    };
    // Rows 0 and 1 hold the title and the column headings, so the five taxes take rows 2 to 6 and
    // the status line goes in row 7. A sixth tax would have to move the status line and the close
    // button down.
    linha(2, QStringLiteral("IPI"), chkIpi, txtValidaipiCabecalho, txtValidaipiItens, btAjudaIpi);
    linha(3, QStringLiteral("ICMS"), chkIcms, txtValidaIcmsCabecalho, txtValidaIcmsItens, btAjudaIcms);
    linha(4, QStringLiteral("BC ICMS"), chkBcIcms, txtValidaBCIcmsCabecalho, txtValidaBCIcmsItens, btAjudaBCIcms);
    linha(5, QStringLiteral("ICMS ST"), chkIcmsSt, txtValidaIcmsStCabecalho, txtValidaIcmsStItens, btAjudaIcmsSt);
    linha(6, QStringLiteral("BC ICMS ST"), chkBcIcmsSt, txtValidaBcIcmsStCabecalho, txtValidaBcIcmsStItens,
          btAjudaBcIcmsSt);
    lblStatusValidacao = new QLabel(pnlValidacao);
    g->addWidget(lblStatusValidacao, 7, 0, 1, 3);
    btFecharValidacao = new QPushButton(QStringLiteral("&Fechar validação"), pnlValidacao);
    g->addWidget(btFecharValidacao, 7, 3);
    pnlValidacao->hide();
    connect(btFecharValidacao, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : findChildren<QCheckBox*>())
            c->setChecked(false);
        pnlValidacao->hide();
    });

    PanelBC = new QFrame(this);
    PanelBC->setObjectName(QStringLiteral("PanelBC"));
    PanelBC->setFrameShape(QFrame::Box);
    PanelBC->setAutoFillBackground(true);
    auto* lb = new QVBoxLayout(PanelBC);
    lb->addWidget(new QLabel(QStringLiteral("Soma das base de cálculo por CST"), PanelBC));
    GridBCICMS = new QTableWidget(PanelBC);
    GridBCICMS->setColumnCount(2);
    // The table's own headers are hidden because mostrarBasesPorCst writes the headings as
    // ordinary cells in row 0.
    GridBCICMS->horizontalHeader()->hide();
    GridBCICMS->verticalHeader()->hide();
    lb->addWidget(GridBCICMS);
    btFecharBC = new QPushButton(QStringLiteral("Fechar"), PanelBC);
    lb->addWidget(btFecharBC);
    PanelBC->hide();
    // Closing only hides the panel; the widgets are kept and filled again the next time.
    connect(btFecharBC, &QPushButton::clicked, PanelBC, &QWidget::hide);

    pnlProcuraEnt = new QFrame(this);
    pnlProcuraEnt->setObjectName(QStringLiteral("pnlProcuraEnt"));
    pnlProcuraEnt->setFrameShape(QFrame::Box);
    pnlProcuraEnt->setAutoFillBackground(true);
    auto* gp = new QGridLayout(pnlProcuraEnt);
    gp->addWidget(new QLabel(QStringLiteral("Procurando Entrada pelo número da NF"), pnlProcuraEnt), 0, 0, 1, 2);
    txtCNPJProcura = new QLineEdit(pnlProcuraEnt);
    txtCNPJProcura->setObjectName(QStringLiteral("txtCNPJProcura"));
    cboFornProcura = new QComboBox(pnlProcuraEnt);
    cboFornProcura->setObjectName(QStringLiteral("cboFornProcura"));
    cboFornProcura->setEditable(true);
    // Without NoInsert, pressing Enter in the editable combo would add the typed text to its list
    // of suppliers.
    cboFornProcura->setInsertPolicy(QComboBox::NoInsert);
    txtNFProcura = new QLineEdit(pnlProcuraEnt);
    txtNFProcura->setObjectName(QStringLiteral("txtNFProcura"));
    gp->addWidget(new QLabel(QStringLiteral("CNPJ"), pnlProcuraEnt), 1, 0);
    gp->addWidget(txtCNPJProcura, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Fornecedor"), pnlProcuraEnt), 2, 0);
    gp->addWidget(cboFornProcura, 2, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), pnlProcuraEnt), 3, 0);
    gp->addWidget(txtNFProcura, 3, 1);
    btProcurar = new QPushButton(QStringLiteral("Procurar"), pnlProcuraEnt);
    btCancelaProcura = new QPushButton(QStringLiteral("Cancelar"), pnlProcuraEnt);
    gp->addWidget(btProcurar, 4, 0);
    gp->addWidget(btCancelaProcura, 4, 1);
    pnlProcuraEnt->hide();
    connect(btProcurar, &QPushButton::clicked, this, &T_FrmEntrada::btProcurarClick);
    // Cancelling only hides the panel, so nrProc, fornProc and TipoAbrir keep what they had; they
    // change only in btProcurarClick.
    connect(btCancelaProcura, &QPushButton::clicked, pnlProcuraEnt, &QWidget::hide);
}

// Compares the header's tax amounts with those of the items and shows the result line by line.
// With no items in the grid it stops at a message. The entry is marked as validated only when the
// whole comparison is ok, so this check also writes to the database.
void T_FrmEntrada::btVerificarClick()
{
    if (itens_.isEmpty()) {
        aviso(QStringLiteral("Nenhum ítem na grade "), u'C');
        return;
    }
    pnlValidacao->adjustSize();
    // Centres the panel on the form: with a form 1000 wide and a panel 400 wide, x is 300.
    // adjustSize has to come first, because the sum uses the panel's final size.
    pnlValidacao->move((width() - pnlValidacao->width()) / 2, (height() - pnlValidacao->height()) / 2);
    pnlValidacao->show();
    pnlValidacao->raise();
    entrada::ValidacaoTributaria v;
    // The header is read once and kept, so that the number marked at the end belongs to the same
    // header that was compared.
    const entrada::Cabecalho h = cabecalho();
    // v is declared outside the lambda because its result is needed afterwards. When the call
    // reports failure, the method leaves before any amount is written or the entry is marked.
    if (!ui::comErroMostrado([&] { v = entrada::ValidacaoTributariaEntrada(_dm4().ConnecDm4, h); }))
        return;
    // Ties one comparison to the widgets of its line. c is a reference into v, so v must outlive
    // the array.
    struct Par {
        const entrada::Conferencia& c;
        QLineEdit *cab, *itens;
        QPushButton* ajuda;
        QCheckBox* chk;
        QString dica;
    };
    const Par pares[] = {
        {v.ipi, txtValidaipiCabecalho, txtValidaipiItens, btAjudaIpi, chkIpi,
         QStringLiteral("Valor de ipi informado no cabeçalho diverge do valor dos ítens ")},
        {v.icms, txtValidaIcmsCabecalho, txtValidaIcmsItens, btAjudaIcms, chkIcms,
         QStringLiteral("Valor de icms informado no cabeçalho diverge do valor dos ítens ")},
        {v.bcIcms, txtValidaBCIcmsCabecalho, txtValidaBCIcmsItens, btAjudaBCIcms, chkBcIcms,
         QStringLiteral("Valor de base de calculo de icms informado no cabeçalho diverge do valor dos ítens ")},
        {v.icmsSt, txtValidaIcmsStCabecalho, txtValidaIcmsStItens, btAjudaIcmsSt, chkIcmsSt,
         QStringLiteral("Valor de icms substituição informado no cabeçalho diverge do valor dos ítens ")},
        {v.bcIcmsSt, txtValidaBcIcmsStCabecalho, txtValidaBcIcmsStItens, btAjudaBcIcmsSt, chkBcIcmsSt,
         QStringLiteral("Valor de base de calculo de icms substituição informado no cabeçalho diverge do valor dos "
                        "ítens ")},
    };
    // Each line is written in full, whether it agrees or not, so nothing from an earlier
    // validation remains. The tooltip set here is the text that the line's button shows when
    // clicked.
    for (const Par& p : pares) {
        p.cab->setText(p.c.cabecalho.toString(2));
        p.itens->setText(p.c.itens.toString(2));
        const QString cor = p.c.ok() ? QStringLiteral("color: blue") : QStringLiteral("color: red");
        p.cab->setStyleSheet(cor);
        p.itens->setStyleSheet(cor);
        p.ajuda->setText(p.c.ok() ? QStringLiteral("OK") : QStringLiteral("?"));
        p.ajuda->setToolTip(p.c.ok() ? QStringLiteral("validação ok !") : p.dica);
        p.chk->setChecked(p.c.ok());
    }
    // One line that disagrees is enough to return here, before marcarValidado is reached.
    if (!v.ok()) {
        lblStatusValidacao->setText(QStringLiteral("Status : Validação com pendências !"));
        return;
    }
    lblStatusValidacao->setText(QStringLiteral("Status :  Validação ok !"));
    ui::comErroMostrado([&] { entrada::marcarValidado(_dm4().ConnecDm4, h.numero); });
}

// Reads the bases of the entry whose number is in TxtNumero. A text that is not a number becomes 0
// in toLongLong, and the query then runs with 0. If the reading fails, the panel is not opened.
void T_FrmEntrada::mostrarBasesPorCst()
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = entrada::basesPorCst(_dm12().ConnecDm12, TxtNumero->text().toLongLong()); }))
        return;
    // One row more than the records, for the headings: three CSTs give four rows, and no records
    // leave only the headings.
    GridBCICMS->setRowCount(d.recordCount() + 1);
    // The table takes ownership of each item and deletes the one that was in the cell, so filling
    // it again on every opening does not leak.
    GridBCICMS->setItem(0, 0, new QTableWidgetItem(QStringLiteral("CST")));
    GridBCICMS->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Valor")));
    for (int i = 0; i < d.recordCount(); ++i) {
        // Record i goes to row i + 1, below the headings.
        GridBCICMS->setItem(i + 1, 0, new QTableWidgetItem(d.field(i, QStringLiteral("tributacao")).asString()));
        GridBCICMS->setItem(
            i + 1, 1, new QTableWidgetItem(d.field(i, QStringLiteral("SUMBC")).asCurrency().format(u"###,###.00")));
    }
    // The loop runs up to and including recordCount so that the last record's row is also set:
    // three records mean rows 0 to 3.
    for (int i = 0; i <= d.recordCount(); ++i)
        GridBCICMS->setRowHeight(i, 18);
    PanelBC->adjustSize();
    PanelBC->move((width() - PanelBC->width()) / 2, (height() - PanelBC->height()) / 2);
    PanelBC->show();
    PanelBC->raise();
}

// Opens the search panel blank; the search itself happens in btProcurarClick.
void T_FrmEntrada::abrirPelaNota()
{
    txtCNPJProcura->clear();
    // Only the typed text is emptied. Calling clear on the combo would also remove the suppliers
    // from its list.
    cboFornProcura->setEditText(QString());
    txtNFProcura->clear();
    pnlProcuraEnt->adjustSize();
    pnlProcuraEnt->move(210, 54);
    pnlProcuraEnt->show();
    pnlProcuraEnt->raise();
    // The focus is given after show, since a hidden widget cannot take it yet.
    txtCNPJProcura->setFocus();
}

// Needs both a supplier and an invoice number, and a text of spaces alone counts as empty. The
// CNPJ field is not read here. On a refusal the panel stays open for the user to complete it.
void T_FrmEntrada::btProcurarClick()
{
    if (cboFornProcura->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um fornecedor!"), u'C');
        return;
    }
    if (txtNFProcura->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Digite o número da NF!"), u'C');
        return;
    }
    // AbrirNota is called without arguments, so the number, the supplier and the kind of search go
    // in members, which must be set before the call.
    nrProc = txtNFProcura->text().trimmed();
    fornProc = cboFornProcura->currentText().trimmed();
    TipoAbrir = QStringLiteral("NF");
    pnlProcuraEnt->hide();
    AbrirNota();
}
