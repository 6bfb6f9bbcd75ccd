/*
 * Prints the stock cost per product group for the branch picked in a combo box. FormShow puts the
 * logged-in branch in the box as plain text; the list itself is read on entry into the box, when
 * cboFilialEnter also decides which branches the operator may see. Printing reads the branch code
 * back from the start of the box's text, so a bare code and a full list entry both work.
 */
#include "stock/screens/T_frmCustoAcumGrp.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "stock/BalancoDiario.h"
#include "stock/CustoAcumulado.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoCusto.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmCustoAcumGrp::T_frmCustoAcumGrp(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmCustoAcumGrp"));
    setWindowTitle(QStringLiteral("Custos Acumulado no Estoque por Grupo"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Custos Acumulado no Estoque por Grupo"), this));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Filial :"), this));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // Editable but read-only: the box can show text that is not one of its entries, such as the
    // code set by FormShow, while the operator can change it only by choosing from the list.
    cboFilial->lineEdit()->setReadOnly(true);
    cboFilial->setMinimumWidth(260);
    linha->addWidget(cboFilial, 1);
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    btimprimir = botaoNomeado(this, "btimprimir", QStringLiteral("&Imprimir"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    cboFilial->installEventFilter(this);
    connect(btimprimir, &QPushButton::clicked, this, &T_frmCustoAcumGrp::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmCustoAcumGrp::FormShow()
{
    cboFilial->setEditText(glb_filial);
    btimprimir->setEnabled(acesso::temDireito(QStringLiteral("Estvercustos")));
    cboFilial->setFocus();
}

void T_frmCustoAcumGrp::cboFilialEnter()
{
    // Refilling the list changes the box's text, so the current choice is saved here and put back
    // at the end.
    const QString texto = cboFilial->currentText();
    DataSet d;
    bool todas = false;
    if (!ui::comErroMostrado([&] {
            d = _dm().ConnecDm.select(
                QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
            todas = estoque::acessaTodasFiliais(_dm().ConnecDm, glb_operador);
        }))
        return;
    cboFilial->clear();
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString codigo = d.field(i, QStringLiteral("codigofilial")).asString();
        if (todas || codigo == glb_filial)
            cboFilial->addItem(codigo + QStringLiteral(" - ") + d.field(i, QStringLiteral("descricao")).asString());
    }
    // Adding to an empty combo selects its first entry; the reset removes that selection before
    // the saved text returns.
    cboFilial->setCurrentIndex(-1);
    cboFilial->setEditText(texto);
}

void T_frmCustoAcumGrp::btimprimirClick()
{
    // The first five characters are taken as the code: "00001 - Matriz" gives "00001", and a bare
    // "00001" stays as it is.
    const QString filial = cboFilial->currentText().left(5);
    estoque::CustoAcumulado c;
    if (!ui::comErroMostrado([&] { c = estoque::custoPorGrupo(_dm().ConnecDm, filial); }))
        return;
    estoque::mostrarRelatorio(this, estoque::relatorioCusto(c, estoque::cabecalhoCustoAtual(cboFilial->currentText()),
                                                            estoque::CustoPor::Grupo));
}

bool T_frmCustoAcumGrp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}
