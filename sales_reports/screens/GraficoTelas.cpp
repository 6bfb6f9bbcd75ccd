/*
 * Prints a sales chart or saves it as an image under a name the user picks, showing a message only
 * when that fails.
 */
#include "sales_reports/screens/GraficoTelas.h"

#include "platform/chart/Grafico.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"

namespace vendas {

void imprimirGrafico(const chart::Grafico& g)
{
    const report::PrintResult r = g.imprimir();
    if (!r.ok)
        T_frmMensagens::Mensagem(r.error, u'E', {mbOk});
}

void salvarGrafico(QWidget* tela, const chart::Grafico& g)
{
    const QString caminho =
        ui::escolherArquivoSalvar(tela, QStringLiteral("Salvar gráfico"),
                                  QStringLiteral("Imagem PNG (*.png);;Bitmap (*.bmp)"), QStringLiteral("png"));
    // An empty path means there is no file to write, so the save ends without a message.
    if (caminho.isEmpty())
        return;
    if (!g.salvar(caminho))
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível salvar o gráfico em ") + caminho, u'E', {mbOk});
}

} // namespace vendas
