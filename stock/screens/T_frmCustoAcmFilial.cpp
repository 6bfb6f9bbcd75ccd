/*
 * Builds a two-button window that computes the accumulated stock cost by branch and shows it as a
 * report. On first display FormShow enables printing according to the operator's right; a click
 * then reads the costs, formats them and shows the result. Nothing is kept between clicks, so each
 * click queries the database again.
 */
#include "stock/screens/T_frmCustoAcmFilial.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "stock/CustoAcumulado.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoCusto.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

T_frmCustoAcmFilial::T_frmCustoAcmFilial(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmCustoAcmFilial"));
    setWindowTitle(QStringLiteral("Custo Acumulado no Estoque por Filiais"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Custo Acumulado no Estoque por Filiais"), this));
    auto* botoes = new QHBoxLayout;
    btimprimir = botaoNomeado(this, "btimprimir", QStringLiteral("&Imprimir"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    connect(btimprimir, &QPushButton::clicked, this, &T_frmCustoAcmFilial::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmCustoAcmFilial::FormShow()
{
    // The costs of every branch are no less reserved than those of one branch's groups.
    btimprimir->setEnabled(acesso::temDireito(QStringLiteral("Estvercustos")));
    btimprimir->setFocus();
}

void T_frmCustoAcmFilial::btimprimirClick()
{
    estoque::CustoAcumulado c;
    // A failed query ends the click here, so an empty result is not laid out as a report.
    if (!ui::comErroMostrado([&] { c = estoque::custoPorFilial(_dm().ConnecDm); }))
        return;
    // The header takes "Todas " where the report by group passes the branch chosen.
    estoque::mostrarRelatorio(this, estoque::relatorioCusto(c, estoque::cabecalhoCustoAtual(QStringLiteral("Todas ")),
                                                            estoque::CustoPor::Filial));
}
