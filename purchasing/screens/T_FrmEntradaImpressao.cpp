// The entry form's "&Imprimir": its drop-down offers the items report and the price list of the entry
// shown, which open in the preview (or go straight to the printer port when the workstation bypasses
// the print manager).
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ImpressaoEntrada.h"
#include "purchasing/screens/T_FrmEntrada.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// The menu is a child of btImprimir, so it is destroyed together with the button, which must
// already exist when this runs. Once setMenu is done, a click on the button opens the menu, and
// the two actions lead to ImprimirEntrada and ImprimirListaPrecos.
void T_FrmEntrada::montarImpressao()
{
    auto* menu = new QMenu(btImprimir);
    menu->setObjectName(QStringLiteral("popImprimir"));
    menu->addAction(QStringLiteral("Imprimir Itens da nota"), this, &T_FrmEntrada::ImprimirEntrada);
    menu->addAction(QStringLiteral("Imprimir lista de preços"), this, &T_FrmEntrada::ImprimirListaPrecos);
    btImprimir->setMenu(menu);
}

namespace {

// Takes the header from what the form's fields show at this moment, so an edit still on screen is
// what gets printed. Only fantasia comes from the database, looked up by glb_filial. Both callers
// run this inside ui::comErroMostrado, which therefore covers the query too.
compras::CabecalhoImpressaoEntrada cabecalhoImpresso(const T_FrmEntrada& f, Currency soma)
{
    compras::CabecalhoImpressaoEntrada c;
    c.fantasia = _dm4()
                     .ConnecDm4
                     .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                             {{QStringLiteral("f"), glb_filial}})
                     .toString();
    c.numero = f.TxtNumero->text().trimmed();
    c.nf = f.txtnf->text();
    c.emissao = f.emissao->date().toString(QStringLiteral("dd/MM/yyyy"));
    c.operacao = f.txtoperacao->text();
    c.fornecedor = f.txtfornecedor->currentText();
    c.baseIcms = f.txtbaseicms->text();
    c.icms = f.txtvlricms->text();
    c.ipi = f.txtvlripi->text();
    c.baseIcmsSt = f.txtbaseicmssub->text();
    c.icmsSt = f.txtvlricmssub->text();
    c.frete = f.txtvlrfrete->text();
    c.despesas = f.txtvlrdespesas->text();
    // A text from which valorDigitado gets no value counts as zero, so an empty total does not
    // stop the print.
    c.totalProdutos = ui::valorDigitado(f.txtTotalProdutos->text()).value_or(Currency());
    c.totalNota = ui::valorDigitado(f.txtVlrTotalNota->text()).value_or(Currency());
    c.somaItens = soma;
    c.agora = relogio::agora();
    return c;
}

} // namespace

// Prints the items held in itens_, with the sum read back from Label19 and not added up again
// here. The report r stays alive until the preview call returns.
void T_FrmEntrada::ImprimirEntrada()
{
    ui::comErroMostrado([&] {
        const auto c = cabecalhoImpresso(*this, ui::valorDigitado(Label19->text()).value_or(Currency()));
        const report::TextReport r = compras::relatorioItensEntrada(itens_, c);
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Prévia da impressão"),
                                       this);
    });
}

// Goes the same way as ImprimirEntrada, with the same header and items; only the function that
// builds the report differs.
void T_FrmEntrada::ImprimirListaPrecos()
{
    ui::comErroMostrado([&] {
        const auto c = cabecalhoImpresso(*this, ui::valorDigitado(Label19->text()).value_or(Currency()));
        const report::TextReport r = compras::relatorioListaPrecos(itens_, c);
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Prévia da impressão"),
                                       this);
    });
}
