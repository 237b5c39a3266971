// Filled in as the platform services arrive.
