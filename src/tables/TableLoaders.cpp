#include "tables/TableLoaders.h"

void LoadAllStandardTables() {}
