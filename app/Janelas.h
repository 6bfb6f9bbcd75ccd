#pragma once
// Every window of the program, each with the steps that open it as an operator finds it over the
// sample shop of Amostra.h: the pictures of tolv-telas and the window-size test go through this one
// list. A window another opens modally is created here on its own, in the state its opener leaves it.

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace app {

// What is done with a window while it is shown (a picture, a size check).
using Visita = std::function<void(QWidget&)>;

struct Janela {
    QString classe; // the window's class, also the picture's name
    // Creates the window, shows it, fills it as an operator would, hands it to the visit and closes it.
    std::function<void(const Visita&)> abrir;
};

// In the order of the subsystems.
const std::vector<Janela>& janelas();

// Windows of the list in the states that make them grow (a payment panel shown, an editor open), each
// named after its class and the state ("T_PDV3-crediario"): they must fit the screen as well.
const std::vector<Janela>& estadosCrescidos();

// Shows a window that is not shown yet and lets the events of its first show run.
void exibir(QWidget& w);

// The common case: `criar` builds the window, `depois` (may be empty) acts on it once shown.
template <class Tela>
Janela janela(const QString& classe, std::function<std::unique_ptr<Tela>()> criar,
              std::function<void(Tela&)> depois = {})
{
    return {classe, [criar = std::move(criar), depois = std::move(depois)](const Visita& ver) {
                std::unique_ptr<Tela> w = criar();
                exibir(*w);
                if (depois) {
                    depois(*w);
                    // The layout's passes after the step: a text that grew gets its room before the picture.
                    for (int i = 0; i < 3; ++i)
                        QCoreApplication::processEvents();
                }
                ver(*w);
                w->hide();
            }};
}

// A window built with its default constructor and no further step.
template <class Tela>
Janela janela(const QString& classe)
{
    return janela<Tela>(classe, [] { return std::make_unique<Tela>(); });
}

// The parts of the list, one per subsystem.
void janelasCore(std::vector<Janela>& lista);
void janelasConfig(std::vector<Janela>& lista);
void janelasProdutos(std::vector<Janela>& lista);
void janelasEstoque(std::vector<Janela>& lista);
void janelasClientes(std::vector<Janela>& lista);
void janelasCompras(std::vector<Janela>& lista);
void janelasBanking(std::vector<Janela>& lista);
void janelasCaixa(std::vector<Janela>& lista);
void janelasPdv(std::vector<Janela>& lista);
void janelasPagar(std::vector<Janela>& lista);
void janelasImobilizado(std::vector<Janela>& lista);
void janelasVendas(std::vector<Janela>& lista);
void janelasNotas(std::vector<Janela>& lista);
void janelasDocumentos(std::vector<Janela>& lista);
void janelasOficina(std::vector<Janela>& lista);
void janelasPostos(std::vector<Janela>& lista);
void janelasAnalise(std::vector<Janela>& lista);

} // namespace app
