/*
 * Asks for a period and a supplier, then previews the purchase orders that match. The first
 * display sets both dates, and the supplier list is read from the database when the combo box
 * gains focus, through the event filter. Printing turns the choice into a filter, lists the rows
 * and, only if there are some, builds the heading and opens the preview. Both database steps run
 * inside ui::comErroMostrado.
 */
#include "purchasing/screens/T_frmRelatorioPedidos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/RelatorioPedidos.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ImpressaoRelatoriosCompras.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks the data module for its connection at each call, so this form keeps no reference of its
// own.
Connection& cx()
{
    return _dm().ConnecDm;
}

} // namespace

T_frmRelatorioPedidos::T_frmRelatorioPedidos(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmRelatorioPedidos"));
    setWindowTitle(QStringLiteral("VO Rudavara"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Relatório de pedidos de compras por período"), this));
    auto* f = new QFormLayout;
    auto data = [this](const char* nome) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    txtDataInicial = data("txtDataInicial");
    txtDataFinal = data("txtDataFinal");
    cboFornecedor = new QComboBox(this);
    cboFornecedor->setObjectName(QStringLiteral("cboFornecedor"));
    // Editable with NoInsert: a typed name serves as the filter as it stands, without being added
    // to the list.
    cboFornecedor->setEditable(true);
    cboFornecedor->setInsertPolicy(QComboBox::NoInsert);
    // The list is still empty at this point. Setting the text makes printing work for every
    // supplier even if the operator never enters this field.
    cboFornecedor->setEditText(QStringLiteral("Todos"));
    f->addRow(QStringLiteral("Data Inicial"), txtDataInicial);
    f->addRow(QStringLiteral("Data Final"), txtDataFinal);
    f->addRow(QStringLiteral("Fornecedor"), cboFornecedor);
    raiz->addLayout(f);
    auto* b = new QHBoxLayout;
    btnImprimir = ui::Form::botaoNomeado(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = ui::Form::botaoNomeado(this, "btnFechar", QStringLiteral("Fechar"));
    b->addStretch();
    b->addWidget(btnImprimir);
    b->addWidget(btnFechar);
    raiz->addLayout(b);
    setTabOrder(txtDataInicial, txtDataFinal);
    setTabOrder(txtDataFinal, cboFornecedor);
    setTabOrder(cboFornecedor, btnImprimir);
    setTabOrder(btnImprimir, btnFechar);
    // Without this the list would never be loaded. An editable combo box is the focus proxy of its
    // inner edit, so the FocusIn event arrives at the combo box itself.
    cboFornecedor->installEventFilter(this);
    connect(btnImprimir, &QPushButton::clicked, this, &T_frmRelatorioPedidos::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 200);
}

void T_frmRelatorioPedidos::primeiraExibicao()
{
    // Set at first display rather than in the constructor, so the value of glb_data at that moment
    // counts. An untouched QDateEdit would show 01/01/2000.
    txtDataInicial->setDate(glb_data);
    txtDataFinal->setDate(glb_data);
    txtDataInicial->setFocus();
}

bool T_frmRelatorioPedidos::eventFilter(QObject* watched, QEvent* event)
{
    // Loading happens before the event goes on to the base filter, whose result decides whether
    // the combo box still receives it.
    if (watched == cboFornecedor && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboFornecedorEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelatorioPedidos::cboFornecedorEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = cx().select(QStringLiteral("select empresa from fornecedores order by empresa"));
        QStringList l{QStringLiteral("Todos")};
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("empresa")).asString();
        ui::encherLista(cboFornecedor, l);
    });
}

void T_frmRelatorioPedidos::btnImprimirClick()
{
    const QString fornecedor = cboFornecedor->currentText() == QLatin1String("Todos") ? QString()
                                                                                        : cboFornecedor->currentText();
    ui::comErroMostrado([&] {
        const DataSet d = relatorio_pedidos::listar(cx(), txtDataInicial->date(), txtDataFinal->date(), fornecedor);
        // This return leaves only the lambda; the form stays open for another period or supplier.
        if (d.isEmpty()) {
            T_frmMensagens::Mensagem(QStringLiteral("Nada para imprimir!"), u'I', {mbOk});
            return;
        }
        compras::CabecalhoRelPedidos c;
        c.fantasia = cx().scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
        c.operador = glb_operador;
        c.inicio = txtDataInicial->date();
        c.fim = txtDataFinal->date();
        c.data = glb_data;
        // The heading takes both values: glb_data is the date the program works with, while this
        // one is read from the clock at printing.
        c.agora = relogio::agora();
        const report::TextReport r = compras::relatorioPedidosPeriodo(d, c);
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Visualização"), this);
    });
}
