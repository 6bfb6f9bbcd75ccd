-- Fixed assets: groups and sub-groups (linked by description: a sub-group names its group's
-- description, an asset names both), and the assets, one row per number and branch. A number is unique
-- within its branch: two workstations saving one number at once cannot both succeed. Empty warranty
-- and maintenance dates are NULL; the notice of maintenances due reads (situacao, datamanutencao).
CREATE TABLE IF NOT EXISTS imobilizadosgrupo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(40) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS imobilizadossubgrupo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  grupo VARCHAR(40) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  KEY ix_imobilizadossubgrupo_grupo (grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS imobilizados (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero VARCHAR(10) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  grupo VARCHAR(40) NOT NULL DEFAULT '',
  subgrupo VARCHAR(40) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  taxadepreciacaoano DECIMAL(8,2) NOT NULL DEFAULT 0,
  depreciacaoacumulada DECIMAL(12,2) NOT NULL DEFAULT 0,
  dataaquisicao DATE NULL,
  validadegarantia DATE NULL,
  datamanutencao DATE NULL,
  situacao VARCHAR(15) NOT NULL DEFAULT 'Ativo',
  operadorcadastro VARCHAR(10) NOT NULL DEFAULT '',
  data DATE NULL,
  obs LONGTEXT NULL,
  operadortransferencia VARCHAR(10) NOT NULL DEFAULT '',
  datasituacao DATE NULL,
  empresafornecedora VARCHAR(30) NOT NULL DEFAULT '',
  notafiscalcompra VARCHAR(10) NOT NULL DEFAULT '',
  UNIQUE KEY ux_imobilizados_numero (codigofilial, numero),
  KEY ix_imobilizados_manutencao (situacao, datamanutencao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The accumulated depreciation of every active asset of every branch, on the server's date: straight
-- line on one unit's value, value x yearly rate / 100 / 365 for each day since the acquisition, kept
-- between 0 (an acquisition date in the future) and the value (fully depreciated). Assets in any other
-- situation keep the value computed while they were active. The same formula is
-- imobilizado::depreciacaoAcumulada.
DELIMITER $$
CREATE OR REPLACE PROCEDURE DepreciarImobilizados()
BEGIN
  UPDATE imobilizados
     SET depreciacaoacumulada =
           LEAST(GREATEST(ROUND(valor * taxadepreciacaoano
                                * (TO_DAYS(CURRENT_DATE) - TO_DAYS(COALESCE(dataaquisicao, CURRENT_DATE)))
                                / 36500, 2), 0), valor)
   WHERE situacao = 'Ativo';
END$$
DELIMITER ;
