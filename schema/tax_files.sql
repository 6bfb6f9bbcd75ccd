-- Tax files, inventory book: the stock inventories of each branch (header and items).

-- One header per branch, year and number (1 to 12); inc is the running number shown as "Número".
CREATE TABLE IF NOT EXISTS continventario (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ano INT NOT NULL DEFAULT 0,
  numero INT NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  data DATE NULL,
  encerrado VARCHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  total DECIMAL(15,4) NOT NULL DEFAULT 0,
  UNIQUE KEY ux_continventario_filial_ano_numero (codigofilial, ano, numero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items: the product table's columns in its order (items are copies of product rows), keyed by
-- branch, year, number and code. The product table's own keys and its numbering are dropped.
DELIMITER $$
CREATE OR REPLACE PROCEDURE CriarProdutosInventario()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                 WHERE table_schema = DATABASE() AND table_name = 'produtosinventario') THEN
    CREATE TABLE produtosinventario LIKE produtos;
    ALTER TABLE produtosinventario
      MODIFY id INT NOT NULL DEFAULT 0,
      MODIFY codigofilial VARCHAR(5) NOT NULL DEFAULT '',
      DROP INDEX ux_produtos_id,
      DROP PRIMARY KEY,
      DROP INDEX ix_produtos_filial_codigo,
      DROP INDEX ix_produtos_filial_descricao,
      DROP INDEX ix_produtos_filial_barras,
      DROP INDEX ix_produtos_codigoinc,
      ADD PRIMARY KEY (codigofilial, anoinventario, inventarionumero, codigo),
      ADD KEY ix_produtosinventario_descricao (codigofilial, anoinventario, inventarionumero, descricao);
  END IF;
END$$
DELIMITER ;

CALL CriarProdutosInventario();
-- Columns the product table gained later join here too, with the same type and default.
CALL CompletarColunasComo('produtosinventario', 'produtos');
-- The inventory's total and counters read only these columns: a covering index spares reading the
-- wide item rows.
ALTER TABLE produtosinventario ADD INDEX IF NOT EXISTS ix_produtosinventario_totais
  (codigofilial, anoinventario, inventarionumero, quantidade, customedio, marcado);
