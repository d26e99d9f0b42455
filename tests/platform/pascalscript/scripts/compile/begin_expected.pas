Print('x');
