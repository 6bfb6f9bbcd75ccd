-- Fuel station: the fuellings read from the pump controller, the nozzles and tanks, and the LMC
-- fuel book's day rows.

CREATE TABLE IF NOT EXISTS abastecimento (
  id INT NOT NULL AUTO_INCREMENT,
  value TINYINT NOT NULL DEFAULT 0,
  totaldinheiro DECIMAL(12,2) NOT NULL DEFAULT 0,
  -- The pump measures to the thousandth of a litre.
  totallitros DECIMAL(12,3) NOT NULL DEFAULT 0,
  pu DECIMAL(12,3) NOT NULL DEFAULT 0,
  tempo VARCHAR(10) NOT NULL DEFAULT '',
  canal VARCHAR(2) NOT NULL DEFAULT '',
  data DATE NULL,
  hora VARCHAR(10) NOT NULL DEFAULT '',
  registro INT NOT NULL DEFAULT 0,
  stfull VARCHAR(55) NOT NULL DEFAULT ' ',
  encerrante DECIMAL(15,3) NOT NULL DEFAULT 0,
  integridade TINYINT NOT NULL DEFAULT 0,
  checksum TINYINT NOT NULL DEFAULT 0,
  documento INT NOT NULL DEFAULT 0,
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  finalizadopor VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  selecionado CHAR(1) NOT NULL DEFAULT 'N',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  itemindex VARCHAR(3) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  -- A fuelling read twice (a poll repeated after a failure) is one row.
  UNIQUE KEY abastecimento_leitura (codigofilial, canal, registro, data, hora),
  KEY abastecimento_aberto (finalizado, selecionado),
  KEY abastecimento_estacao (ip, selecionado, finalizado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tanque (
  id INT NOT NULL AUTO_INCREMENT,
  codigoproduto VARCHAR(20) NOT NULL DEFAULT '',
  capacidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bico (
  inc INT NOT NULL AUTO_INCREMENT,
  -- One nozzle per channel: the controller reports a fuelling by its channel only.
  canal VARCHAR(2) NOT NULL,
  indiceautomacao INT NOT NULL,
  ordem INT NOT NULL DEFAULT 0,
  codigoproduto VARCHAR(20) NOT NULL DEFAULT '',
  precovenda DECIMAL(12,3) NOT NULL DEFAULT 0,
  legenda VARCHAR(30) NOT NULL DEFAULT '',
  tanque INT NOT NULL DEFAULT 0,
  PRIMARY KEY (inc),
  UNIQUE KEY bico_canal (canal),
  UNIQUE KEY bico_indice (indiceautomacao),
  KEY bico_tanque (tanque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per fuel and day of the LMC book.
CREATE TABLE IF NOT EXISTS lmccontrole (
  id INT NOT NULL AUTO_INCREMENT,
  codigoproduto VARCHAR(13) NOT NULL DEFAULT '',
  data DATE NOT NULL,
  estoqueabertura DECIMAL(15,4) NULL,
  totalrecebido DECIMAL(15,4) NULL,
  volumedisponivel DECIMAL(15,4) NULL,
  vendasdia DECIMAL(15,4) NULL,
  estoqueescritural DECIMAL(15,4) NULL,
  estoquefechamento DECIMAL(15,4) NULL,
  perdassobras DECIMAL(15,4) NULL,
  fechamentofisico DECIMAL(15,4) NULL,
  valorvendas DECIMAL(15,4) NULL,
  precobomba DECIMAL(15,4) NULL,
  restricoes TEXT NULL,
  acumuladomes DECIMAL(15,4) NULL,
  dnc TEXT NULL,
  orgaosfiscais TEXT NULL,
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  folha INT NULL,
  livro INT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY lmccontrole_dia (codigoproduto, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
